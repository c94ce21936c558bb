// Reading the size a HEIF file's grids and overlays and its AV1 streams
// declare, before libheif allocates it: files written box by box, whole,
// cut short and lying.
#include "sampling/Av1SequenceHeader.h"
#include "sampling/HeifBoxes.h"

#include "HeifBoxBuilder.h"
#include "support/TestMain.h"

#include <QtTest>

#include <algorithm>

using namespace heifbuild;

namespace {

// A file whose primary item 2 is derived (a grid unless told otherwise)
// from item 1, its data in idat (or at the file's end, after mdat's header),
// its ispe 64×48.
struct DerivedFile
{
    // The item type given to infe for item 2. A type that isn't derived, such as hvc1, turns the
    // same file into one with no derived item.
    const char* type = "grid";
    QByteArray data = gridData(1, 1, 64, 48);
    // The construction method in item 2's iloc entry: 0 counts extents from the start of the file
    // and puts the data in mdat, 1 counts them from the start of idat. With 2, bytes() writes the
    // data nowhere, since neither box is given it.
    int method = 1;
    QList<Extent> extents; // empty: the whole of the data
    // Once set, it replaces the whole iloc box as it stands, so `extents` is then ignored and
    // `method` only decides where the data is written.
    QByteArray iloc; // empty: made from the above
    // Property indices count from 1 in ipco's order, so item 1 gets the 32×32 ispe and item 2 the
    // 64×48 one. The namespace must be spelled out, because the member's own name hides the
    // builder function here; the same goes for iloc below.
    QByteArray ipma = heifbuild::ipma({{1, {1}}, {2, {2}}});
    QByteArray extraMeta;

    // Builds the file in two passes. The meta box is first made with file offset 0 only to learn
    // its length, then made again with the offset where mdat's contents will start.
    QByteArray bytes() const
    {
        const QList<Extent> dataExtents = extents.isEmpty() ? QList<Extent>{{0, quint64(data.size())}} : extents;
        const auto metaBox = [&](quint64 fileOffset) {
            QList<Extent> placed = dataExtents;
            if (method == 0) {
                // Tests give extents relative to the data. For method 0 they are moved to where
                // the data lies in the file; for idat they already count from the right place.
                for (Extent& extent : placed)
                    extent.offset += fileOffset;
            }
            // Item 1 has an entry too, with an empty extent, so the default iloc locates both
            // items that iinf lists.
            const QByteArray location = !iloc.isEmpty() ? iloc
                                                        : heifbuild::iloc({{1, 0, {{0, 0}}}, {2, method, placed}});
            return fullBox("meta", 0, 0,
                           hdlr() + pitm(2) + iinf({infe(1, "hvc1"), infe(2, type)}) + location
                               + (method == 1 ? box("idat", data) : QByteArray())
                               + box("iprp", box("ipco", ispe(32, 32) + ispe(64, 48)) + ipma) + extraMeta);
        };
        // The data's place in the file follows the meta box, whose size does
        // not depend on it.
        const QByteArray head = ftyp() + metaBox(0);
        // The 8 is mdat's own header, a 4-byte size and a 4-byte type, which stands between the
        // meta box and the data. The mdat box is written even when the data is in idat, but is
        // then empty.
        return ftyp() + metaBox(quint64(head.size() + 8)) + box("mdat", method == 0 ? data : QByteArray());
    }
};

// Bits written most significant first, as an AV1 header holds them; the
// last byte is padded with zeros.
class BitWriter
{
public:
    // Appends the low `bits` bits of the value, highest first, and returns the writer so that
    // fields can be chained in the order of the header. Fields need not start on a byte: put(2, 3)
    // on an empty writer gives the bits 010, the byte 0x40, and the next field goes on at the
    // fourth bit.
    BitWriter& put(quint64 value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            // A new byte starts as zero, so only the one bits need to be set below, and whatever
            // is left of the last byte is its padding.
            if (m_used % 8 == 0)
                m_bytes.append('\0');
            if ((value >> i) & 1)
                m_bytes[m_bytes.size() - 1] = char(m_bytes.at(m_bytes.size() - 1) | (0x80 >> (m_used % 8)));
            ++m_used;
        }
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    // Bits written so far, not bytes: its remainder by 8 is the place of the next bit, counted
    // from the top of the last byte.
    int m_used = 0;
};

// A sequence header without the reduced form: profile 0, not a still
// picture, the sizes in the bits given; what follows the sizes is left out.
QByteArray fullSequenceHeader(int widthBits, int heightBits, quint64 width, quint64 height)
{
    // AV1 headers have no field markers: each flag decides which fields come next, so the order
    // and width of every put matter. A single bit too many would shift the sizes and make them
    // read as other numbers.
    BitWriter bits;
    bits.put(0, 3).put(0, 1).put(0, 1); // profile, still picture, reduced
    bits.put(0, 1); // no timing info
    bits.put(0, 1); // no initial display delay
    bits.put(0, 5); // one operating point
    // The tier bit is there only because the level, 8, is above 7; a level of 7 or less is
    // followed directly by the next field.
    bits.put(0, 12).put(8, 5).put(1, 1); // its idc, level 4.0 and tier
    // Both the bit counts and the sizes are stored less one. A count in 4 bits thus covers 1 to
    // 16, and 65536 is written as 65535, which just fits 16 bits. The caller must give enough
    // bits, as put() drops the higher ones.
    bits.put(quint64(widthBits - 1), 4).put(quint64(heightBits - 1), 4);
    bits.put(width - 1, widthBits).put(height - 1, heightBits);
    return bits.bytes();
}

// As libavif writes it with libaom: a 4:4:4 still picture of 64×48 in the
// reduced form, its sizes in 6 bits.
const QByteArray aomStillPicture = QByteArray::fromHex("38157fbd8404341a40");

// An OBU of that type with a size field.
QByteArray obu(int type, const QByteArray& payload)
{
    // The header byte holds the type from bit 3 up, and the 2 says that a size follows: type 1
    // gives 0x0a. The size is one LEB128 byte, whose top bit would announce another, so the
    // payload must stay under 128 bytes.
    return char((type << 3) | 2) + QByteArray(1, char(payload.size())) + payload;
}

} // namespace

// Checks the readers from the smallest unit up: runs of boxes, derived items, a single AV1
// sequence header, headers among OBUs, and av01 items, which bring boxes and OBUs together. Qt
// Test runs a slot once for each row its _data slot adds, so an input and its expected result sit
// in one row. Throughout, `readable` being false means that a size was declared but could not be
// read, which differs from finding nothing to read.
class TestHeifBoxes : public QObject
{
    Q_OBJECT

private slots:
    void readsBoxRuns_data()
    {
        QTest::addColumn<QByteArray>("run");
        QTest::addColumn<QStringList>("types");
        // Sizes are those of the contents, without the header: a box holding "ab" counts as 2,
        // though it takes 10 bytes in the run.
        QTest::addColumn<QList<int>>("sizes");
        QTest::addRow("two boxes") << box("free", "ab") + box("skip", "") << QStringList{"free", "skip"}
                                   << QList<int>{2, 0};
        QTest::addRow("size 0 runs to the end") << box("free", "ab") + be(0, 4) + "mdat" + "xyz"
                                                << QStringList{"free", "mdat"} << QList<int>{2, 3};
        // A size field of 1 says that the real size follows the type in 8 bytes. The header is
        // then 16 bytes, and 20 leaves the 4 of "abcd"; the 21 in the next row is one byte more
        // than there is.
        QTest::addRow("64-bit size") << be(1, 4) + "mdat" + be(20, 8) + "abcd" << QStringList{"mdat"}
                                     << QList<int>{4};
        QTest::addRow("64-bit size past the end") << be(1, 4) + "mdat" + be(21, 8) + "abcd" << QStringList{}
                                                  << QList<int>{};
        // The size says 100 where 11 bytes are left. The box is dropped rather than shortened, but
        // the one before it is kept.
        QTest::addRow("size past the end ends the run") << box("free", "ab") + be(100, 4) + "meta" + "xyz"
                                                        << QStringList{"free"} << QList<int>{2};
        // A size counts its own 8-byte header, so 7 is impossible. There is no telling where the
        // next box starts, and the sound one after it is not looked for.
        QTest::addRow("size below the header") << be(7, 4) + "free" + box("skip", "") << QStringList{}
                                               << QList<int>{};
        // The length is given because a plain literal would end at its first zero byte and add
        // nothing to the run.
        QTest::addRow("header cut short") << box("free", "") + QByteArray("\0\0\0", 3) << QStringList{"free"}
                                          << QList<int>{0};
    }

    void readsBoxRuns()
    {
        QFETCH(QByteArray, run);
        QFETCH(QStringList, types);
        QFETCH(QList<int>, sizes);
        const auto boxes = heifBoxesIn(run);
        QStringList readTypes;
        QList<int> readSizes;
        for (const auto& read : boxes) {
            readTypes << QString::fromLatin1(read.first);
            readSizes << int(read.second.size());
        }
        QCOMPARE(readTypes, types);
        QCOMPARE(readSizes, sizes);
    }

    // A file of a million empty boxes is read as its first few thousand.
    void boxCountIsCapped()
    {
        QByteArray run;
        // Ten boxes over the limit: the run must come back with exactly the limit, neither refused
        // nor read to its end.
        for (int i = 0; i < heifMaxBoxesInRun + 10; ++i)
            run += box("free", "");
        QCOMPARE(heifBoxesIn(run).size(), heifMaxBoxesInRun);
    }

    void readsDerivedItems_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        // Only ispe's width has a column; readsDerivedItems() expects a height of 48 beside it, or
        // 0 when the width is 0. An ispe that cannot be found is reported as 0 and does not make
        // the file unreadable.
        QTest::addColumn<qint64>("ispeWidth");

        DerivedFile grid;
        QTest::addRow("grid in idat") << grid.bytes() << true << 1 << qint64(64) << qint64(48) << qint64(64);

        DerivedFile wide;
        // 70000 does not fit 16 bits, so the last argument asks for the grid's wide form, with 4
        // bytes for each size.
        wide.data = gridData(2, 3, 70000, 5, true);
        QTest::addRow("32-bit grid sizes") << wide.bytes() << true << 1 << qint64(70000) << qint64(5) << qint64(64);

        DerivedFile lying;
        // The grid's size and the ispe's are reported side by side, without one correcting the
        // other, so a caller can see that they disagree.
        lying.data = gridData(1, 1, 26725, 26488);
        QTest::addRow("grid larger than its ispe") << lying.bytes() << true << 1 << qint64(26725) << qint64(26488)
                                                   << qint64(64);

        DerivedFile overlay;
        overlay.type = "iovl";
        overlay.data = overlayData(640, 480);
        QTest::addRow("overlay") << overlay.bytes() << true << 1 << qint64(640) << qint64(480) << qint64(64);

        DerivedFile inFile;
        inFile.method = 0;
        QTest::addRow("grid in the file") << inFile.bytes() << true << 1 << qint64(64) << qint64(48) << qint64(64);

        DerivedFile split;
        split.method = 0;
        split.data = gridData(1, 1, 300, 200);
        // The 8 bytes of grid data are split after the third, before the sizes. The parts must be
        // joined in order before they are parsed, as neither holds a whole grid.
        split.extents = {{0, 3}, {3, 5}};
        QTest::addRow("grid in two extents") << split.bytes() << true << 1 << qint64(300) << qint64(200)
                                             << qint64(64);

        DerivedFile toEnd;
        toEnd.method = 0;
        // A length of 0 means everything from the offset on. As mdat is the last box, the end of
        // the file is also the end of the grid data.
        toEnd.extents = {{0, 0}};
        QTest::addRow("extent length 0: to the end") << toEnd.bytes() << true << 1 << qint64(64) << qint64(48)
                                                     << qint64(64);

        DerivedFile noIspe;
        noIspe.ipma = ipma({{1, {1}}});
        QTest::addRow("no ispe") << noIspe.bytes() << true << 1 << qint64(64) << qint64(48) << qint64(0);

        DerivedFile lyingIpma;
        // The count claims a million entries where there is one. That entry is well formed and
        // points item 2 at the 64×48 ispe, yet the expected ispe is 0: nothing is taken from a box
        // whose count runs past its end.
        lyingIpma.ipma = fullBox("ipma", 0, 0, be(1000000, 4) + be(2, 2) + be(1, 1) + be(2, 1));
        QTest::addRow("ipma count past its end") << lyingIpma.bytes() << true << 1 << qint64(64) << qint64(48)
                                                 << qint64(0);

        DerivedFile badIndex;
        // Index 0 stands for no property, and 9 and 0x7f lie beyond the two that ipco holds. All
        // three must be passed over without a lookup.
        badIndex.ipma = ipma({{2, {0, 9, 0x7f}}});
        QTest::addRow("property indices outside ipco") << badIndex.bytes() << true << 1 << qint64(64) << qint64(48)
                                                       << qint64(0);

        DerivedFile plain;
        plain.type = "hvc1";
        // Readable with a count of 0: having no derived item is a proper answer, not a failure.
        QTest::addRow("no derived item") << plain.bytes() << true << 0 << qint64(0) << qint64(0) << qint64(0);

        QTest::addRow("no meta box") << ftyp() + box("mdat", "x") << true << 0 << qint64(0) << qint64(0)
                                     << qint64(0);

        // What the derived item's size cannot be read from.
        DerivedFile cut;
        // One byte short of the 8 that the 16-bit form takes.
        cut.data = gridData(1, 1, 64, 48).left(7);
        QTest::addRow("grid data cut short") << cut.bytes() << false << 0 << qint64(0) << qint64(0) << qint64(0);

        DerivedFile cutWide;
        // The wide form takes 12 bytes. Nine would be enough for the 16-bit form, so the check on
        // the length has to follow the flag in the data.
        cutWide.data = gridData(1, 1, 64, 48, true).left(9);
        QTest::addRow("32-bit grid data cut short") << cutWide.bytes() << false << 0 << qint64(0) << qint64(0)
                                                    << qint64(0);

        DerivedFile version;
        version.data[0] = 1;
        QTest::addRow("grid of version 1") << version.bytes() << false << 0 << qint64(0) << qint64(0) << qint64(0);

        DerivedFile pastIdat;
        // Starts inside the 8 bytes of idat but ends at 12. Checking the offset alone would let it
        // through.
        pastIdat.extents = {{4, 8}};
        QTest::addRow("extent past idat") << pastIdat.bytes() << false << 0 << qint64(0) << qint64(0) << qint64(0);

        DerivedFile farOffset;
        farOffset.extents = {{0xffffff00, 8}};
        QTest::addRow("extent far outside") << farOffset.bytes() << false << 0 << qint64(0) << qint64(0)
                                            << qint64(0);

        DerivedFile pastFile;
        pastFile.method = 0;
        pastFile.extents = {{0, 4000}};
        QTest::addRow("extent past the file") << pastFile.bytes() << false << 0 << qint64(0) << qint64(0)
                                              << qint64(0);

        DerivedFile referenced;
        referenced.method = 2;
        QTest::addRow("data by item reference") << referenced.bytes() << false << 0 << qint64(0) << qint64(0)
                                                << qint64(0);

        DerivedFile unlocated;
        unlocated.iloc = iloc({{1, 0, {{0, 0}}}});
        QTest::addRow("no iloc entry") << unlocated.bytes() << false << 0 << qint64(0) << qint64(0) << qint64(0);

        DerivedFile noIloc;
        // A free box takes iloc's place, because an empty array would make bytes() write the
        // default iloc.
        noIloc.iloc = box("free", "");
        QTest::addRow("no iloc box") << noIloc.bytes() << false << 0 << qint64(0) << qint64(0) << qint64(0);

        DerivedFile manyExtents;
        // In order: 4-byte offsets and lengths, no base offset, one item, its id 2, method 1, data
        // reference 0, then 65535 extents of which only one follows. That one alone would locate
        // the whole grid, but the item must still be refused.
        manyExtents.iloc = fullBox("iloc", 1, 0, be(0x44, 1) + be(0, 1) + be(1, 2) + be(2, 2) + be(1, 2) + be(0, 2)
                                                     + be(0xffff, 2) + be(0, 4) + be(8, 4));
        QTest::addRow("extent count past iloc's end") << manyExtents.bytes() << false << 0 << qint64(0) << qint64(0)
                                                      << qint64(0);

        DerivedFile manyItems;
        manyItems.iloc = fullBox("iloc", 1, 0, be(0x44, 1) + be(0, 1) + be(0xffff, 2));
        QTest::addRow("item count past iloc's end") << manyItems.bytes() << false << 0 << qint64(0) << qint64(0)
                                                    << qint64(0);

        DerivedFile oddSize;
        // The high half of 0x34 gives the width of offsets, here 3 bytes, and the low half that of
        // lengths, 4. The format allows only 0, 4 or 8, so the entry is refused although its bytes
        // are all there.
        oddSize.iloc = fullBox("iloc", 1, 0, be(0x34, 1) + be(0, 1) + be(1, 2) + be(2, 2) + be(1, 2) + be(0, 2)
                                                 + be(1, 2) + be(0, 3) + be(8, 4));
        QTest::addRow("iloc offset of 3 bytes") << oddSize.bytes() << false << 0 << qint64(0) << qint64(0)
                                                << qint64(0);

        DerivedFile newIloc;
        newIloc.iloc = fullBox("iloc", 3, 0, QByteArray(16, '\0'));
        QTest::addRow("iloc of version 3") << newIloc.bytes() << false << 0 << qint64(0) << qint64(0) << qint64(0);
    }

    void readsDerivedItems()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, readable);
        QFETCH(int, count);
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(qint64, ispeWidth);
        const HeifDerivedItems derived = heifDerivedItems(file);
        QCOMPARE(derived.readable, readable);
        QCOMPARE(derived.items.size(), count);
        // Stops here because first() needs a list that isn't empty; the sizes in such rows are
        // only fillers.
        if (count == 0)
            return;
        const HeifDerivedItem& item = derived.items.first();
        QCOMPARE(item.id, quint32(2));
        QVERIFY(item.primary);
        QCOMPARE(item.width, width);
        QCOMPARE(item.height, height);
        QCOMPARE(item.ispeWidth, ispeWidth);
        QCOMPARE(item.ispeHeight, ispeWidth == 0 ? qint64(0) : qint64(48));
    }

    void readsAv1SequenceHeaders_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<int>("widthBits");
        QTest::addColumn<bool>("reduced");
        QTest::addRow("libaom still picture") << aomStillPicture << true << qint64(64) << qint64(48) << 6 << true;
        // The header of a 947-byte file whose ispe says 32×16.
        QTest::addRow("reduced, far beyond its image") << QByteArray::fromHex("38ffec2010404012") << true
                                                       << qint64(45185) << qint64(16642) << 16 << true;
        // As libavif writes it with SVT-AV1, for 200×130: the full header.
        QTest::addRow("SVT-AV1 picture") << QByteArray::fromHex("00000003be3c09f7f30080") << true << qint64(200)
                                         << qint64(130) << 8 << false;
        QTest::addRow("full header") << fullSequenceHeader(12, 12, 4000, 3000) << true << qint64(4000)
                                     << qint64(3000) << 12 << false;
        QTest::addRow("full header, largest sizes") << fullSequenceHeader(16, 16, 65536, 65536) << true
                                                    << qint64(65536) << qint64(65536) << 16 << false;
        {
            // Timing info with an equal picture interval, a decoder model,
            // two operating points with their parameters and display delays.
            BitWriter bits;
            bits.put(2, 3).put(0, 1).put(0, 1).put(1, 1); // profile 2, timing info
            // A uvlc number has as many bits after its first 1 as zeros before it. Here 000 1 010
            // gives 2 + 2³ − 1 = 9.
            bits.put(1001, 32).put(60000, 32).put(1, 1).put(0b0001010, 7); // uvlc of 9
            // The 9 is the length, less one, of the buffer delays written for each operating
            // point, which is why those take 10 bits below.
            bits.put(1, 1).put(9, 5).put(90000, 32).put(4, 5).put(6, 5); // decoder model
            bits.put(1, 1).put(1, 5); // initial display delay, two operating points
            for (int i = 0; i < 2; ++i) {
                bits.put(i == 0 ? 0x103 : 0x101, 12).put(i == 0 ? 12 : 4, 5);
                // Level 12 has a tier bit and level 4 has none, so the two points differ in
                // length. A reader that took the bit for both would be one bit off from the second
                // point on.
                if (i == 0)
                    bits.put(0, 1); // tier
                bits.put(1, 1).put(12345, 10).put(678, 10).put(1, 1); // decoder model parameters
                bits.put(1, 1).put(3, 4); // display delay
            }
            bits.put(10, 4).put(10, 4).put(1919, 11).put(1079, 11);
            QTest::addRow("full header, timing and decoder model") << bits.bytes() << true << qint64(1920)
                                                                   << qint64(1080) << 11 << false;
            // Twenty bytes are 160 bits. The first operating point starts after 132, and its first
            // 10-bit delay covers bits 152 to 161 counting from 1, so the cut takes that delay's
            // last bit.
            QTest::addRow("full header cut in the operating points") << bits.bytes().left(20) << false
                                                                     << qint64(0) << qint64(0) << 0 << false;
        }
        // The width comes before the cut, yet 0 is expected for it: a header that fails must not
        // hand out the part already read.
        QTest::addRow("cut before the height") << aomStillPicture.left(3) << false << qint64(0) << qint64(0) << 0
                                               << false;
        QTest::addRow("empty") << QByteArray() << false << qint64(0) << qint64(0) << 0 << false;
        // This and the next row differ from aomStillPicture only in their first byte, so it is the
        // profile or the flags that get them refused, not the length.
        QTest::addRow("profile 3") << QByteArray::fromHex("78157fbd8404341a40") << false << qint64(0) << qint64(0)
                                   << 0 << false;
        QTest::addRow("reduced without a still picture") << QByteArray::fromHex("28157fbd8404341a40") << false
                                                         << qint64(0) << qint64(0) << 0 << false;
    }

    void readsAv1SequenceHeaders()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, readable);
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(int, widthBits);
        QFETCH(bool, reduced);
        Av1SequenceHeader header;
        QCOMPARE(readAv1SequenceHeader(payload, &header), readable);
        QCOMPARE(header.maxFrameWidth, width);
        QCOMPARE(header.maxFrameHeight, height);
        QCOMPARE(header.frameWidthBits, widthBits);
        QCOMPARE(header.reducedStillPictureHeader, reduced);
    }

    // Sequence headers found among the OBUs a decoder is given.
    void findsSequenceHeadersAmongObus_data()
    {
        QTest::addColumn<QByteArray>("obus");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QList<qint64>>("widths");
        // OBU types are 1 for a sequence header, 2 for a temporal delimiter and 6 for a frame.
        // Only type 1 should be parsed; the others are stepped over by their size.
        const QByteArray delimiter = obu(2, QByteArray());
        const QByteArray frame = obu(6, QByteArray::fromHex("10000000aabbcc"));
        const QByteArray header = obu(1, aomStillPicture);
        const QByteArray large = obu(1, fullSequenceHeader(16, 16, 40000, 30000));
        QTest::addRow("delimiter, header, frame") << delimiter + header + frame << true << QList<qint64>{64};
        QTest::addRow("two headers, the second after the frame") << header + frame + large << true
                                                                 << QList<qint64>{64, 40000};
        // 0x0e is type 1 with both the extension bit (4) and the size bit (2) set. The extension
        // byte comes before the size, so taking it for the size would give 8 instead of 9.
        QTest::addRow("header with an extension byte")
            << char(0x0e) + QByteArray(1, '\x08') + QByteArray(1, char(aomStillPicture.size())) + aomStillPicture
            << true << QList<qint64>{64};
        // 0x08 is type 1 without the size bit: the payload is whatever is left of the data, which
        // only works for the last OBU.
        QTest::addRow("last header without a size field") << frame + char(0x08) + aomStillPicture << true
                                                          << QList<qint64>{64};
        // Unreadable, because a sequence header was found and could not be parsed. In the rows
        // below the walk itself breaks off, which leaves the result readable with the headers
        // found until then.
        QTest::addRow("header cut short") << delimiter + obu(1, aomStillPicture.left(3)) << false
                                          << QList<qint64>{};
        QTest::addRow("size past the end ends the walk") << header + char(0x0a) + QByteArray(1, '\x7f') + "abc"
                                                         << true << QList<qint64>{64};
        // Every byte of the size says that another follows, and a LEB128 size may take 8 at most.
        // The walk ends there, without trying the header behind it.
        QTest::addRow("size of eight continued bytes") << char(0x0a) + QByteArray(8, '\xff') + aomStillPicture
                                                       << true << QList<qint64>{};
        // 0x8a is the usual 0x0a with the top bit set, which must be zero. The larger header after
        // it is therefore not reported.
        QTest::addRow("forbidden bit ends the walk") << header + char(0x8a) + QByteArray(1, '\0') + large << true
                                                     << QList<qint64>{64};
        QTest::addRow("nothing") << QByteArray() << true << QList<qint64>{};
    }

    void findsSequenceHeadersAmongObus()
    {
        QFETCH(QByteArray, obus);
        QFETCH(bool, readable);
        QFETCH(QList<qint64>, widths);
        const Av1SequenceHeaders found = av1SequenceHeadersIn(obus);
        QCOMPARE(found.readable, readable);
        QList<qint64> read;
        for (const Av1SequenceHeader& header : found.headers)
            read << header.maxFrameWidth;
        QCOMPARE(read, widths);
    }

    // An av01 item's headers come from av1C's configuration OBUs and from
    // its data, found through iloc in the file or in idat; its ispe with them.
    void readsAv1Items_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QList<qint64>>("widths");
        const QByteArray small = obu(1, aomStillPicture);
        const QByteArray large = obu(1, fullSequenceHeader(16, 16, 40000, 30000));
        const auto file = [](const QByteArray& config, const QByteArray& data, int method) {
            // av1C has 4 bytes of its own before its configuration OBUs, which may be none at all.
            const QByteArray av1C = box("av1C", QByteArray::fromHex("81200000") + config);
            const auto metaBox = [&](quint64 fileOffset) {
                const QByteArray location = iloc({{1, method, {{method == 0 ? fileOffset : 0, quint64(data.size())}}}});
                return fullBox("meta", 0, 0,
                               hdlr() + pitm(1) + iinf({infe(1, "av01")}) + location
                                   + (method == 1 ? box("idat", data) : QByteArray())
                                   + box("iprp", box("ipco", ispe(64, 48) + av1C) + ipma({{1, {1, 2}}})));
            };
            const QByteArray head = ftyp() + metaBox(0);
            return ftyp() + metaBox(quint64(head.size() + 8)) + box("mdat", method == 0 ? data : QByteArray());
        };
        // With no data the extent has length 0, which means up to the end, but it starts at the
        // end of the file and so adds nothing to the header from av1C.
        QTest::addRow("header in av1C") << file(small, QByteArray(), 0) << true << QList<qint64>{64};
        QTest::addRow("header in the data, in the file") << file(QByteArray(), small, 0) << true
                                                         << QList<qint64>{64};
        QTest::addRow("header in the data, in idat") << file(QByteArray(), small, 1) << true << QList<qint64>{64};
        QTest::addRow("both, the data's larger") << file(small, large, 0) << true << QList<qint64>{64, 40000};
        {
            // A second av01 item, as a grid's tile or an alpha image, its
            // header in idat, an ispe among its properties: read as the
            // primary is (whose data is empty).
            const QByteArray av1C = box("av1C", QByteArray::fromHex("81200000") + small);
            const QByteArray& second = large;
            const QByteArray two = ftyp()
                + fullBox("meta", 0, 0,
                          hdlr() + pitm(1) + iinf({infe(1, "av01"), infe(2, "av01")})
                              + iloc({{1, 1, {{quint64(second.size()), 0}}}, {2, 1, {{0, quint64(second.size())}}}})
                              + box("idat", second)
                              + box("iprp", box("ipco", ispe(64, 48) + av1C) + ipma({{1, {1, 2}}, {2, {1}}})));
            QTest::addRow("two items") << two << true << QList<qint64>{64, 40000};
        }
        QTest::addRow("header in the data cut short") << file(small, obu(1, aomStillPicture.left(3)), 0) << false
                                                      << QList<qint64>{};
    }

    void readsAv1Items()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, readable);
        QFETCH(QList<qint64>, widths);
        const HeifAv1Items found = heifAv1Items(file);
        QCOMPARE(found.readable, readable);
        if (!readable)
            return;
        QList<qint64> read;
        for (const HeifAv1Item& item : found.items) {
            QCOMPARE(item.primary, item.id == 1);
            QCOMPARE(item.ispeWidth, qint64(64));
            QCOMPARE(item.ispeHeight, qint64(48));
            for (const Av1SequenceHeader& header : item.headers)
                read << header.maxFrameWidth;
        }
        // Sorted because a row lists only which widths are found, not whether av1C or the data is
        // read first.
        std::sort(read.begin(), read.end());
        QCOMPARE(read, widths);
    }

    // The meta box cut at every length, its own size mended: the boxes
    // inside it cut short, read without reading past them (the sanitizers'
    // builds would tell), give the grid's true size or none.
    void everyCutOfTheMetaBox()
    {
        const QByteArray whole = DerivedFile().bytes();
        const QByteArray meta = heifBoxContents(heifBoxesIn(whole), "meta");
        QVERIFY(!meta.isEmpty());
        for (int size = 0; size < meta.size(); ++size) {
            // box() writes a size that fits the shortened contents, so the outer box is always
            // sound and the cut falls on what is inside it.
            const HeifDerivedItems derived = heifDerivedItems(ftyp() + box("meta", meta.left(size)));
            for (const HeifDerivedItem& item : derived.items)
                QVERIFY2(item.width == 64 && item.height == 48, qPrintable(QString::number(size)));
        }
        // The uncut box still gives its grid without any mdat, as the data is in idat. This shows
        // that the rebuilt file can be read at all; if it could not, the loop above would pass
        // with nothing to check.
        QCOMPARE(heifDerivedItems(ftyp() + box("meta", meta)).items.size(), 1);
    }
};

TINTWISE_TEST_MAIN(TestHeifBoxes)
#include "tst_heifboxes.moc"
