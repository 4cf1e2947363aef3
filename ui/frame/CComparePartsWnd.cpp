#include "CComparePartsWnd.h"

#include "Axis.h"
#include "CapacitorRecord.h"
#include "CompareDlg.h"
#include "Graph.h"
#include "GraphFill.h"
#include "Messages.h"
#include "NumberText.h"
#include "OffScale.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Texts of the window in the resource library.
enum CompareString {
    kStrTitle = 34130,
    kStrAdd = 34131,
    kStrRemove = 34132,
    kStrCopyData = 34133,
    kStrQuantity = 34134,
    kStrFirstQuantity = 34135, // 34135 .. 34140 in the order of kQuantityNames
    kStrTooMany = 34141,
    kStrPartHeading = 34142,
    kStrTemperatureHeading = 34143,
    kStrValueAt = 34144,
    kStrAlreadyCompared = 34145,
};

const char* const kQuantityNames[] = {"impedance",      "esr",           "capacitance", "df",
                                      "ripple-voltage", "ripple-current"};
constexpr int kQuantityCount = sizeof kQuantityNames / sizeof kQuantityNames[0];

QString FillIn(QString format, const QString& value) {
    return format.replace(QStringLiteral("%s"), value);
}

// The legend sample of curve `index` as the table's row icon, so a row names its curve.
const QIcon& SampleIcon(int index) {
    // Kept for the run and never freed: no pixmap may outlive the application object.
    static QIcon* icons = new QIcon[CComparePartsWnd::kMaxParts];
    QIcon& icon = icons[index % CComparePartsWnd::kMaxParts];
    if (icon.isNull()) {
        QPixmap pixmap(34, 12);
        pixmap.fill(Qt::white);
        QPainter p(&pixmap);
        p.setPen(CGraphPainter::SeriesPen(index));
        p.drawLine(QPointF(2, 6.5), QPointF(32, 6.5));
        p.end();
        icon = QIcon(pixmap);
    }
    return icon;
}

std::string TemperatureText(double t) {
    return RoundedNumber(t, 6) + "\xC2\xB0"
                                 "C";
}

} // namespace

CComparePartsWnd::CComparePartsWnd(const IStringTable& strings, QWidget* parent)
    : QWidget(parent, Qt::Window), m_strings(strings),
      m_quantity(FindFrequencyQuantity(kQuantityNames[0])) {
    setWindowTitle(String(kStrTitle));

    m_view = new CGraph(this);
    m_view->setObjectName(QString::number(IDC_GRAPH));
    m_view->SetHost(this);
    // Eight legend rows need a plot at least this high to be drawn.
    m_view->setMinimumSize(560, 440);

    m_quantityList = new QComboBox(this);
    m_quantityList->setObjectName(QString::number(IDC_QUANTITY));
    for (int i = 0; i < kQuantityCount; ++i)
        m_quantityList->addItem(String(kStrFirstQuantity + i));
    connect(m_quantityList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { SetQuantity(index); });
    auto* quantityRow = new QHBoxLayout;
    auto* quantityLabel = new QLabel(String(kStrQuantity), this);
    quantityLabel->setBuddy(m_quantityList);
    quantityRow->addWidget(quantityLabel);
    quantityRow->addWidget(m_quantityList, 1);

    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QString::number(IDC_TABLE));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->setIconSize(QSize(34, 12));
    // The part and temperature as wide as their texts; the value takes the rest of the width.
    m_table->horizontalHeader()->setSectionResizeMode(ColumnPart, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(ColumnTemperature,
                                                      QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(ColumnValue, QHeaderView::Stretch);
    m_table->setMinimumWidth(420);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });

    m_add = new QPushButton(String(kStrAdd), this);
    m_add->setObjectName(QString::number(IDC_ADD));
    connect(m_add, &QPushButton::clicked, this, [this] { AddFromSelection(); });
    m_remove = new QPushButton(String(kStrRemove), this);
    m_remove->setObjectName(QString::number(IDC_REMOVE));
    connect(m_remove, &QPushButton::clicked, this, [this] {
        const QList<QTableWidgetItem*> selected = m_table->selectedItems();
        if (!selected.isEmpty())
            RemovePart(selected.first()->row());
    });
    m_copyData = new QPushButton(String(kStrCopyData), this);
    m_copyData->setObjectName(QString::number(IDC_COPY_DATA));
    connect(m_copyData, &QPushButton::clicked, this, [this] { CopyData(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    buttons->addWidget(m_copyData);

    m_status = new QLabel(this);
    m_status->setObjectName(QString::number(IDC_STATUS));
    m_status->setWordWrap(true);

    auto* side = new QVBoxLayout;
    side->addLayout(quantityRow);
    side->addWidget(m_table, 1);
    side->addLayout(buttons);
    side->addWidget(m_status);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(side);
    resize(1100, 580);
    UpdateButtons();
}

CComparePartsWnd::~CComparePartsWnd() {
    // The view must not report to a window that is going.
    m_view->SetHost(nullptr);
}

QString CComparePartsWnd::String(int id) const {
    return QString::fromStdString(m_strings.GetString(id));
}

void CComparePartsWnd::SetParts(const std::vector<const CapacitorRecord*>& parts) {
    m_parts.clear();
    for (const CapacitorRecord* part : parts) {
        if (part == nullptr || static_cast<int>(m_parts.size()) >= kMaxParts ||
            std::find(m_parts.begin(), m_parts.end(), part) != m_parts.end())
            continue;
        m_parts.push_back(part);
    }
    m_status->clear();
    Recompute();
}

bool CComparePartsWnd::AddPart(const CapacitorRecord* part) {
    if (part == nullptr)
        return false;
    if (std::find(m_parts.begin(), m_parts.end(), part) != m_parts.end()) {
        m_status->setText(
            FillIn(String(kStrAlreadyCompared), QString::fromLatin1(part->partNumber)));
        return false;
    }
    if (static_cast<int>(m_parts.size()) >= kMaxParts) {
        m_status->setText(String(kStrTooMany));
        return false;
    }
    m_parts.push_back(part);
    m_status->clear();
    Recompute();
    return true;
}

void CComparePartsWnd::RemovePart(int index) {
    if (index < 0 || index >= static_cast<int>(m_parts.size()))
        return;
    m_parts.erase(m_parts.begin() + index);
    m_status->clear();
    Recompute();
}

void CComparePartsWnd::AddFromSelection() {
    if (static_cast<int>(m_parts.size()) >= kMaxParts) {
        m_status->setText(String(kStrTooMany));
        return;
    }
    // The selection dialog with its filters, as the design's comparison picks a part.
    const CapacitorRecord* chosen = nullptr;
    const CapacitorRecord* start = m_parts.empty() ? nullptr : m_parts.back();
    if (SelectForCompare(this, start, chosen) == 1 && chosen != nullptr)
        AddPart(chosen);
}

void CComparePartsWnd::SetTemperature(double temperature) {
    if (std::fabs(temperature - m_temperature) < 1e-8)
        return;
    m_temperature = temperature;
    Recompute();
}

void CComparePartsWnd::SetMeasurementFrequency(double frequency) {
    if (!(frequency > 0.0) || frequency == m_measurementFrequency)
        return;
    m_measurementFrequency = frequency;
    if (!m_cursorShown)
        FillTable();
}

void CComparePartsWnd::SetQuantity(int index) {
    if (index < 0 || index >= kQuantityCount)
        return;
    const FrequencyQuantity* quantity = FindFrequencyQuantity(kQuantityNames[index]);
    if (quantity == nullptr || quantity == m_quantity)
        return;
    m_quantity = quantity;
    if (m_quantityList->currentIndex() != index)
        m_quantityList->setCurrentIndex(index);
    Recompute();
}

void CComparePartsWnd::Recompute() {
    m_comparison = ComputeComparison(m_parts, m_temperature, *m_quantity);
    m_cursorShown = false;
    FillGraph();
    FillTable();
    UpdateButtons();
}

void CComparePartsWnd::FillGraph() {
    // The captions, axes and units of the design's graph of this quantity.
    const GraphFill fill = ComposeGraphFill(static_cast<GraphKind>(m_quantity->graphKind),
                                            GraphFillSource{}, m_strings);
    m_view->setUpdatesEnabled(false);
    m_view->SetXCaption(fill.xCaption.c_str());
    m_view->SetYCaption(fill.yCaption.c_str());
    m_view->SetLogAxes(fill.logX ? 1 : 0, fill.logY ? 1 : 0);
    m_view->SetUnits(fill.xUnit.c_str(), fill.yUnit.c_str());
    m_view->ShowMarkers(0);
    m_view->SetTitle(fill.title.c_str());
    m_view->SetNote(fill.note.c_str());
    m_view->SetReferencePoint("", 0.0, 0.0);
    std::vector<std::string> names;
    std::vector<const double*> curves;
    for (size_t p = 0; p < m_comparison.partNumbers.size(); ++p) {
        names.push_back(m_comparison.partNumbers[p] + " @" +
                        TemperatureText(m_comparison.temperatures[p]));
        curves.push_back(m_comparison.values[p].data());
    }
    m_view->SetLegendNames(fill.legendPosition, names);
    if (curves.empty())
        m_view->FreeData();
    else
        m_view->SetCurves(static_cast<int>(m_comparison.frequency.size()),
                          m_comparison.frequency.data(), curves.data(),
                          static_cast<int>(curves.size()));
    m_view->setUpdatesEnabled(true);
    m_view->update();
}

void CComparePartsWnd::FillTable() {
    // The grid point nearest the measurement frequency.
    const std::vector<double>& f = m_comparison.frequency;
    int point = 0;
    for (size_t i = 1; i < f.size(); ++i)
        if (std::fabs(f[i] - m_measurementFrequency) <
            std::fabs(f[static_cast<size_t>(point)] - m_measurementFrequency))
            point = static_cast<int>(i);
    ShowTableAt(point);
}

void CComparePartsWnd::ShowTableAt(int point) {
    const std::vector<double>& f = m_comparison.frequency;
    m_tablePoint = f.empty() ? 0 : std::clamp(point, 0, static_cast<int>(f.size()) - 1);
    const std::string at =
        f.empty() ? std::string() : FormatSI(f[static_cast<size_t>(m_tablePoint)]) + "Hz";
    m_table->setHorizontalHeaderLabels({String(kStrPartHeading), String(kStrTemperatureHeading),
                                        FillIn(String(kStrValueAt), QString::fromStdString(at))});
    const int selected =
        m_table->selectedItems().isEmpty() ? -1 : m_table->selectedItems().first()->row();
    const int rows = static_cast<int>(m_comparison.partNumbers.size());
    m_table->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const size_t p = static_cast<size_t>(r);
        const double v =
            f.empty() ? 0.0 : m_comparison.values[p][static_cast<size_t>(m_tablePoint)];
        const std::string value = std::fabs(v) < kOffScale && std::isfinite(v)
                                      ? FormatSI(v) + m_quantity->unit
                                      : std::string("--");
        auto* part = new QTableWidgetItem(SampleIcon(r),
                                          QString::fromStdString(m_comparison.partNumbers[p]));
        auto* temperature = new QTableWidgetItem(
            QString::fromStdString(TemperatureText(m_comparison.temperatures[p])));
        temperature->setData(Qt::UserRole, m_comparison.temperatures[p]);
        auto* valueItem = new QTableWidgetItem(QString::fromStdString(value));
        valueItem->setData(Qt::UserRole, v);
        valueItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_table->setItem(r, ColumnPart, part);
        m_table->setItem(r, ColumnTemperature, temperature);
        m_table->setItem(r, ColumnValue, valueItem);
    }
    if (selected >= 0 && selected < rows)
        m_table->selectRow(selected);
}

void CComparePartsWnd::UpdateButtons() {
    m_add->setEnabled(static_cast<int>(m_parts.size()) < kMaxParts);
    m_remove->setEnabled(!m_table->selectedItems().isEmpty());
    m_copyData->setEnabled(!m_parts.empty());
}

QString CComparePartsWnd::DataCsv() const {
    if (m_parts.empty())
        return QString();
    return QString::fromStdString(ComparisonCsv(m_comparison, *m_quantity));
}

void CComparePartsWnd::CopyData() {
    if (m_parts.empty())
        return;
    QApplication::clipboard()->setText(DataCsv());
}

int CComparePartsWnd::GraphPick(CGraph& view, CursorInfo& cursor) {
    const std::vector<double>& f = m_comparison.frequency;
    if (&view != m_view || f.empty())
        return 0;
    if (cursor.phase == CursorInfo::End) {
        m_cursorShown = false;
        view.TrackCursor(cursor);
        FillTable();
        return 0;
    }
    // The grid point nearest the cursor: the values the curves were drawn through.
    int point = 0;
    for (size_t i = 1; i < f.size(); ++i)
        if (std::fabs(f[i] - cursor.x) < std::fabs(f[static_cast<size_t>(point)] - cursor.x))
            point = static_cast<int>(i);
    const size_t curve =
        std::min(static_cast<size_t>(std::max(cursor.curve, 0)), m_comparison.values.size() - 1);
    CursorInfo copy = cursor;
    copy.y = m_comparison.values[curve][static_cast<size_t>(point)];
    view.TrackCursor(copy);
    m_cursorShown = true;
    ShowTableAt(point);
    return 0;
}

int CComparePartsWnd::GraphPrintPage(QPainter* surface) {
    // The window prints nothing of its own: its picture is saved from the context menu.
    (void)surface;
    return -1;
}

int CComparePartsWnd::GraphQueryPoint(CGraph& view, double point[2]) {
    (void)view, (void)point;
    return 1; // no measurement readout on the comparison
}
