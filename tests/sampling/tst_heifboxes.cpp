// Reading the size a HEIF file's grids and overlays declare, before libheif
// allocates it: files written box by box, whole, cut short and lying.
#include "sampling/HeifBoxes.h"

#include "HeifBoxBuilder.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace heifbuild;

namespace {

// A file whose primary item 2 is derived (a grid unless told otherwise)
// from item 1, its data in idat (or at the file's end, after mdat's header),
// its ispe 64×48.
struct DerivedFile
{
    const char* type = "grid";
    QByteArray data = gridData(1, 1, 64, 48);
    int method = 1;
    QList<Extent> extents; // empty: the whole of the data
    QByteArray iloc; // empty: made from the above
    QByteArray ipma = heifbuild::ipma({{1, {1}}, {2, {2}}});
    QByteArray extraMeta;

    QByteArray bytes() const
    {
        const QList<Extent> dataExtents = extents.isEmpty() ? QList<Extent>{{0, quint64(data.size())}} : extents;
        const auto metaBox = [&](quint64 fileOffset) {
            QList<Extent> placed = dataExtents;
            if (method == 0) {
                for (Extent& extent : placed)
                    extent.offset += fileOffset;
            }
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
        return ftyp() + metaBox(quint64(head.size() + 8)) + box("mdat", method == 0 ? data : QByteArray());
    }
};

} // namespace

class TestHeifBoxes : public QObject
{
    Q_OBJECT

private slots:
    void readsBoxRuns_data()
    {
        QTest::addColumn<QByteArray>("run");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addRow("two boxes") << box("free", "ab") + box("skip", "") << QStringList{"free", "skip"}
                                   << QList<int>{2, 0};
        QTest::addRow("size 0 runs to the end") << box("free", "ab") + be(0, 4) + "mdat" + "xyz"
                                                << QStringList{"free", "mdat"} << QList<int>{2, 3};
        QTest::addRow("64-bit size") << be(1, 4) + "mdat" + be(20, 8) + "abcd" << QStringList{"mdat"}
                                     << QList<int>{4};
        QTest::addRow("64-bit size past the end") << be(1, 4) + "mdat" + be(21, 8) + "abcd" << QStringList{}
                                                  << QList<int>{};
        QTest::addRow("size past the end ends the run") << box("free", "ab") + be(100, 4) + "meta" + "xyz"
                                                        << QStringList{"free"} << QList<int>{2};
        QTest::addRow("size below the header") << be(7, 4) + "free" + box("skip", "") << QStringList{}
                                               << QList<int>{};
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
        QTest::addColumn<qint64>("ispeWidth");

        DerivedFile grid;
        QTest::addRow("grid in idat") << grid.bytes() << true << 1 << qint64(64) << qint64(48) << qint64(64);

        DerivedFile wide;
        wide.data = gridData(2, 3, 70000, 5, true);
        QTest::addRow("32-bit grid sizes") << wide.bytes() << true << 1 << qint64(70000) << qint64(5) << qint64(64);

        DerivedFile lying;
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
        split.extents = {{0, 3}, {3, 5}};
        QTest::addRow("grid in two extents") << split.bytes() << true << 1 << qint64(300) << qint64(200)
                                             << qint64(64);

        DerivedFile toEnd;
        toEnd.method = 0;
        toEnd.extents = {{0, 0}};
        QTest::addRow("extent length 0: to the end") << toEnd.bytes() << true << 1 << qint64(64) << qint64(48)
                                                     << qint64(64);

        DerivedFile noIspe;
        noIspe.ipma = ipma({{1, {1}}});
        QTest::addRow("no ispe") << noIspe.bytes() << true << 1 << qint64(64) << qint64(48) << qint64(0);

        DerivedFile lyingIpma;
        lyingIpma.ipma = fullBox("ipma", 0, 0, be(1000000, 4) + be(2, 2) + be(1, 1) + be(2, 1));
        QTest::addRow("ipma count past its end") << lyingIpma.bytes() << true << 1 << qint64(64) << qint64(48)
                                                 << qint64(0);

        DerivedFile badIndex;
        badIndex.ipma = ipma({{2, {0, 9, 0x7f}}});
        QTest::addRow("property indices outside ipco") << badIndex.bytes() << true << 1 << qint64(64) << qint64(48)
                                                       << qint64(0);

        DerivedFile plain;
        plain.type = "hvc1";
        QTest::addRow("no derived item") << plain.bytes() << true << 0 << qint64(0) << qint64(0) << qint64(0);

        QTest::addRow("no meta box") << ftyp() + box("mdat", "x") << true << 0 << qint64(0) << qint64(0)
                                     << qint64(0);

        // What the derived item's size cannot be read from.
        DerivedFile cut;
        cut.data = gridData(1, 1, 64, 48).left(7);
        QTest::addRow("grid data cut short") << cut.bytes() << false << 0 << qint64(0) << qint64(0) << qint64(0);

        DerivedFile cutWide;
        cutWide.data = gridData(1, 1, 64, 48, true).left(9);
        QTest::addRow("32-bit grid data cut short") << cutWide.bytes() << false << 0 << qint64(0) << qint64(0)
                                                    << qint64(0);

        DerivedFile version;
        version.data[0] = 1;
        QTest::addRow("grid of version 1") << version.bytes() << false << 0 << qint64(0) << qint64(0) << qint64(0);

        DerivedFile pastIdat;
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
        noIloc.iloc = box("free", "");
        QTest::addRow("no iloc box") << noIloc.bytes() << false << 0 << qint64(0) << qint64(0) << qint64(0);

        DerivedFile manyExtents;
        manyExtents.iloc = fullBox("iloc", 1, 0, be(0x44, 1) + be(0, 1) + be(1, 2) + be(2, 2) + be(1, 2) + be(0, 2)
                                                     + be(0xffff, 2) + be(0, 4) + be(8, 4));
        QTest::addRow("extent count past iloc's end") << manyExtents.bytes() << false << 0 << qint64(0) << qint64(0)
                                                      << qint64(0);

        DerivedFile manyItems;
        manyItems.iloc = fullBox("iloc", 1, 0, be(0x44, 1) + be(0, 1) + be(0xffff, 2));
        QTest::addRow("item count past iloc's end") << manyItems.bytes() << false << 0 << qint64(0) << qint64(0)
                                                    << qint64(0);

        DerivedFile oddSize;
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

    // The meta box cut at every length, its own size mended: the boxes
    // inside it cut short, read without reading past them (the sanitizers'
    // builds would tell), give the grid's true size or none.
    void everyCutOfTheMetaBox()
    {
        const QByteArray whole = DerivedFile().bytes();
        const QByteArray meta = heifBoxContents(heifBoxesIn(whole), "meta");
        QVERIFY(!meta.isEmpty());
        for (int size = 0; size < meta.size(); ++size) {
            const HeifDerivedItems derived = heifDerivedItems(ftyp() + box("meta", meta.left(size)));
            for (const HeifDerivedItem& item : derived.items)
                QVERIFY2(item.width == 64 && item.height == 48, qPrintable(QString::number(size)));
        }
        QCOMPARE(heifDerivedItems(ftyp() + box("meta", meta)).items.size(), 1);
    }
};

TINTWISE_TEST_MAIN(TestHeifBoxes)
#include "tst_heifboxes.moc"
