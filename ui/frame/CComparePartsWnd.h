#pragma once

#include "GraphHost.h"
#include "PartQuantity.h"

#include <QString>
#include <QWidget>

#include <vector>

class CGraph;
class IStringTable;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
struct CapacitorRecord;

// The comparison of up to eight parts: one quantity over frequency, each part at the selected
// temperature limited to its own maximum, drawn in the series pens of the graph view; a table
// beside the graph gives every part's value at the cursor, or at the measurement frequency
// while no cursor is shown. "Copy Data" puts the comparison's CSV (zeltacli compare's) on the
// clipboard. A window of its own beside the main frame; the design's two-part comparison is
// not involved.
class CComparePartsWnd : public QWidget, public IGraphHost {
public:
    static constexpr int kMaxParts = 8;
    // Control ids, for the program and its tests.
    enum Control {
        IDC_QUANTITY = 1201,
        IDC_GRAPH = 1202,
        IDC_TABLE = 1203,
        IDC_ADD = 1204,
        IDC_REMOVE = 1205,
        IDC_COPY_DATA = 1206,
        IDC_STATUS = 1207,
    };
    // Columns of the table.
    enum Column { ColumnPart = 0, ColumnTemperature = 1, ColumnValue = 2 };

    CComparePartsWnd(const IStringTable& strings, QWidget* parent = nullptr);
    ~CComparePartsWnd() override;

    // The parts compared (at most eight; the rest are left out, a part given twice once).
    void SetParts(const std::vector<const CapacitorRecord*>& parts);
    const std::vector<const CapacitorRecord*>& Parts() const { return m_parts; }
    // Adds `part`; false, with the reason in the status line, when eight are compared or the
    // part already is.
    bool AddPart(const CapacitorRecord* part);
    void RemovePart(int index);
    // The selected temperature (°C); each part is computed at it, limited to its maximum.
    void SetTemperature(double temperature);
    double Temperature() const { return m_temperature; }
    // The frequency the table shows while no cursor is shown (Hz).
    void SetMeasurementFrequency(double frequency);
    // The quantity shown, by its place in the list (impedance, ESR, capacitance, DF, ripple
    // voltage, ripple current).
    void SetQuantity(int index);
    const FrequencyQuantity& Quantity() const { return *m_quantity; }

    // Computes every part's curve and refills the graph and the table.
    void Recompute();
    const Comparison& Data() const { return m_comparison; }
    // The grid point the table shows.
    int TablePoint() const { return m_tablePoint; }
    // The comparison as CSV, as zeltacli compare writes it; CopyData puts it on the clipboard.
    QString DataCsv() const;
    void CopyData();

    CGraph* View() const { return m_view; }
    QTableWidget* Table() const { return m_table; }

    // IGraphHost: the cursor of the view reads every curve into the table.
    int GraphPick(CGraph& view, CursorInfo& cursor) override;
    int GraphPrintPage(QPainter* surface) override;
    int GraphQueryPoint(CGraph& view, double point[2]) override;

private:
    QString String(int id) const;
    void AddFromSelection();
    void FillGraph();
    void FillTable();
    void ShowTableAt(int point);
    void UpdateButtons();

    const IStringTable& m_strings;
    std::vector<const CapacitorRecord*> m_parts;
    double m_temperature = 25.0;
    double m_measurementFrequency = 100.0;
    const FrequencyQuantity* m_quantity = nullptr;
    Comparison m_comparison;
    int m_tablePoint = 0;
    bool m_cursorShown = false;

    CGraph* m_view = nullptr;
    QComboBox* m_quantityList = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_copyData = nullptr;
    QLabel* m_status = nullptr;
};
