#ifndef TINTWISE_DATA_CHARTS_CCHARTPOINTS_H
#define TINTWISE_DATA_CHARTS_CCHARTPOINTS_H

#include "charts/ChartPoint.h"

#include <QObject>
#include <QVector>

class CDataModel;
class QModelIndex;

// The charts' copy of the data set: a point per record, in the model's row
// order, kept in step with the model's signals. An added, renamed or deleted
// record changes its own point only; a reset (new, open) builds them all.
class CChartPoints : public QObject
{
    Q_OBJECT

public:
    CChartPoints(CDataModel* model, QObject* parent);

    const QVector<ChartPoint>& points() const { return m_points; }
    CDataModel* model() const { return m_model; }
    // How often every point was built anew, for tests.
    int rebuildCount() const { return m_rebuildCount; }

signals:
    // After any change of the points.
    void changed();

private:
    void rebuild();
    void insertRows(const QModelIndex& parent, int first, int last);
    void removeRows(const QModelIndex& parent, int first, int last);
    void updateRows(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    ChartPoint pointForRow(int row) const;

    CDataModel* m_model;
    QVector<ChartPoint> m_points;
    int m_rebuildCount = 0;
};

#endif
