// Every dialog template of the resource library, in English and Japanese, built the way the
// program builds its dialogs: fixed in size, wide enough for its title, every control inside
// the dialog and inside the group frame it sits in, and every text whole.
#include "AboutDlg.h"
#include "CapacitorRecord.h"
#include "CaseSizesDlg.h"
#include "DialogResources.h"
#include "DialogTemplate.h"
#include "FilterCatalogue.h"
#include "ModelDlg.h"
#include "ResourceLibrary.h"
#include "SelectDlg.h"
#include "SplashWnd.h"
#include "VersionPicture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class LibraryResources : public IDialogResources {
public:
    explicit LibraryResources(const CResourceLibrary& library) : m_library(library) {}
    QWidget* LoadDialog(int id, QWidget* parent) override {
        return m_library.LoadDialog(id, parent).release();
    }
    QString LoadString(int id) override { return m_library.String(id); }
    QPixmap LoadBitmap(int id, qreal devicePixelRatio) override {
        return m_library.Bitmap(id, devicePixelRatio);
    }
    QCursor LoadCursor(int id) override { return m_library.Cursor(id); }

private:
    const CResourceLibrary& m_library;
};

struct Language {
    CResourceLibrary::Language language;
    const char* name;
};

class DialogTemplatesTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        library.SetLanguage(GetParam().language);
        ASSERT_EQ(library.Load(), 0) << library.ErrorDetail().toStdString();
        SetDialogResources(&resources);
    }
    void TearDown() override { SetDialogResources(nullptr); }

    CResourceLibrary library;
    LibraryResources resources{library};
};

constexpr int kTemplates[] = {100, 130, 131, 149, 150, 154, 158, 159,
                              160, 176, 181, 182, 183, 189, 191};

std::string Name(const QWidget* w) {
    return w->objectName().toStdString() + " (" + w->metaObject()->className() + ")";
}

// Where a group frame's contents may go: between the frame's lines as the style paints them
// (found in a picture of the group alone, away from its title), in the group's parent's
// coordinates: the units wholly between the lines, where the picture has more pixels than units.
QRect GroupInside(const QGroupBox* group) {
    const QImage picture = const_cast<QGroupBox*>(group)->grab().toImage();
    const int w = picture.width();
    const int h = picture.height();
    const QRgb inside = picture.pixel(w / 2, h / 2);
    const auto line = [&](int x, int y, int dx, int dy) {
        while (x >= 0 && y >= 0 && x < w && y < h && picture.pixel(x, y) == inside) {
            x -= dx;
            y -= dy;
        }
        return dx != 0 ? x : y; // the first painted pixel seen from the middle
    };
    const int top = line(w * 3 / 4, h / 2, 0, 1);
    const int bottom = line(w * 3 / 4, h / 2, 0, -1);
    const int left = line(w / 2, h / 2, 1, 0);
    const int right = line(w / 2, h / 2, -1, 0);
    const qreal ratio = picture.devicePixelRatio();
    const auto first = [ratio](int edge) {
        return static_cast<int>(std::ceil((edge + 1) / ratio));
    };
    const auto last = [ratio](int edge) { return static_cast<int>(std::floor(edge / ratio)) - 1; };
    return QRect(QPoint(first(left), first(top)), QPoint(last(right), last(bottom)))
        .translated(group->pos());
}

// The room the text of `w` needs beside what the control draws around it; null size for a
// control without text.
bool TextFits(const QWidget* w, std::string* why) {
    const QFontMetrics metrics(w->font());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return true;
        const QString text = label->text();
        if (label->wordWrap()) {
            const int lines = std::max(1, w->height() / metrics.lineSpacing());
            const int needed = label->heightForWidth(w->width());
            *why = "needs " + std::to_string(needed) + " px for its lines, has " +
                   std::to_string(w->height()) + " (" + std::to_string(lines) + " lines)";
            return needed <= w->height();
        }
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
        *why = "needs " + std::to_string(widest) + " x " +
               std::to_string(lines * metrics.height()) + " px, has " + std::to_string(w->width()) +
               " x " + std::to_string(w->height());
        return widest <= w->width() && lines * metrics.height() <= w->height() + 2;
    }
    if (qobject_cast<const QCheckBox*>(w) != nullptr ||
        qobject_cast<const QRadioButton*>(w) != nullptr) {
        const auto* button = static_cast<const QAbstractButton*>(w);
        *why = "needs " + std::to_string(button->sizeHint().width()) + " px, has " +
               std::to_string(w->width());
        return button->text().isEmpty() || button->sizeHint().width() <= w->width();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        const int needed = metrics.horizontalAdvance(text) + 8;
        *why = "needs " + std::to_string(needed) + " px, has " + std::to_string(w->width());
        return needed <= w->width() && metrics.height() <= w->height();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        const int needed = metrics.horizontalAdvance(group->title()) + 16;
        *why = "title needs " + std::to_string(needed) + " px, has " + std::to_string(w->width());
        return needed <= w->width();
    }
    return true;
}

// The dialog cannot be resized or maximised, is as wide as its title needs, and every
// control lies inside it and inside the group frame it sits in, with its text whole.
void ExpectFixedAndWhole(const QDialog& dialog) {
    // Not resizable and not maximisable: one size, no grip, no maximise button.
    EXPECT_EQ(dialog.minimumSize(), dialog.size());
    EXPECT_EQ(dialog.maximumSize(), dialog.size());
    EXPECT_FALSE(dialog.isSizeGripEnabled());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    if (!(dialog.windowFlags() & Qt::FramelessWindowHint)) {
        EXPECT_GE(dialog.width(), TitleBarWidth(dialog.windowTitle()));
    }

    const QList<QWidget*> controls =
        dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QList<const QGroupBox*> groups;
    for (const QWidget* w : controls) {
        if (const auto* group = qobject_cast<const QGroupBox*>(w))
            groups << group;
    }
    for (const QWidget* w : controls) {
        if (w->isHidden() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        EXPECT_TRUE(dialog.rect().contains(w->geometry())) << Name(w) << " lies outside the dialog";
        for (const QGroupBox* group : groups) {
            if (group == w || !group->geometry().intersects(w->geometry()))
                continue;
            EXPECT_TRUE(GroupInside(group).contains(w->geometry()))
                << Name(w) << " sits on the frame of group " << Name(group);
        }
        std::string why;
        EXPECT_TRUE(TextFits(w, &why)) << Name(w) << " cuts its text: " << why;
        for (const QWidget* other : controls) {
            if (other <= w || other->isWindow() || qobject_cast<const QGroupBox*>(w) ||
                qobject_cast<const QGroupBox*>(other) || other->isHidden())
                continue;
            EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                << Name(w) << " and " << Name(other) << " overlap";
        }
    }
}

TEST_P(DialogTemplatesTest, FixedInSizeWithEveryControlAndTextWhole) {
    int built = 0;
    for (int id : kTemplates) {
        if (!library.HasDialog(id))
            continue; // no variant of this language: the English one is used
        SCOPED_TRACE(std::string(GetParam().name) + " template " + std::to_string(id));
        QDialog dialog;
        ASSERT_TRUE(AdoptTemplate(&dialog, id));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialog.show();
        ++built;

        ExpectFixedAndWhole(dialog);
    }
    EXPECT_EQ(built, 15);
}

// A tantalum part with the longest details.
std::vector<CapacitorRecord> OneTantalumPart() {
    std::vector<CapacitorRecord> records(1);
    CapacitorRecord& part = records[0];
    std::snprintf(part.partNumber, sizeof part.partNumber, "%s", "QAKD108M006R1500");
    std::memcpy(part.series, "QAK", 4);
    part.family = 'T';
    part.caseCode = 'D';
    part.capacitance = 1000;
    part.tolerance = 'M';
    part.ratedVoltage = 6.3;
    part.esrMax = 1500;
    part.dfMax = 10;
    part.dclMax = 630;
    part.lesl = 2.4e-9;
    return records;
}

// The dialogs that change their templates' controls, as they are shown: the selection
// dialog's picture box holds a whole photograph beside the longest details, the About box
// its title font.
TEST_P(DialogTemplatesTest, SelectionAndAboutDialogsAsShown) {
    const std::vector<CapacitorRecord> records = OneTantalumPart();
    CRecordCatalogue catalogue(records);
    for (int id : {131, 150}) {
        SCOPED_TRACE(std::string(GetParam().name) + " template " + std::to_string(id));
        CSelectDlg dialog(&catalogue, &library);
        ASSERT_TRUE(dialog.Create(id));
        ASSERT_EQ(dialog.LoadPictures(), 0);
        dialog.FillLists(1);
        ASSERT_NE(dialog.GetSelected(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialog.show();
        const QWidget* picture = Control<QWidget>(&dialog, 1009);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->size(), QSize(kSeriesPictureWidth, kSeriesPictureHeight));
        ExpectFixedAndWhole(dialog);
    }
    CAboutDlg about;
    ASSERT_TRUE(about.Initialise());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    about.show();
    ExpectFixedAndWhole(about);
    // The issuer's line is one line, not wrapped.
    const auto* issuer = about.findChild<QLabel*>(QStringLiteral("control_2"));
    ASSERT_NE(issuer, nullptr);
    EXPECT_LE(issuer->heightForWidth(issuer->width()), QFontMetrics(issuer->font()).height() + 2)
        << issuer->text().toStdString();
}

// The six-stage ladder's sixteen lines, in the list of template 181, none scrolled away.
TEST_P(DialogTemplatesTest, CircuitListShowsEveryLineOfASixStagePart) {
    CapacitorRecord record{};
    std::snprintf(record.partNumber, sizeof record.partNumber, "%s", "QAKD107K016RNJ");
    std::memcpy(record.series, "QAK", 4);
    record.rels = 0.0123;
    record.lesl = 1.8e-9;
    record.rp = 1.23e8;
    for (int i = 0; i < 6; ++i) {
        record.ladderR[i] = 0.0123 * (i + 1);
        record.ladderC[i] = 8.64e-6 / (i + 1);
    }
    ASSERT_EQ(ModelTemplateFor(record), 181);
    CModelDlg dialog(181);
    dialog.SetCapacitor(&record);
    ASSERT_TRUE(dialog.Initialise());
    dialog.show();
    auto* list = Control<QPlainTextEdit>(&dialog, 1050);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(dialog.ElementText().count(QLatin1Char('\n')), 16);
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0)
        << "lines are scrolled out of view: " << list->height() << " px, viewport "
        << list->viewport()->height() << ", line " << QFontMetrics(list->font()).lineSpacing();
    EXPECT_TRUE(dialog.rect().contains(list->geometry()));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
}

// The device pixel ratio this run's screen has: 1, or the scale factor the second run of these
// tests sets (ZELTA_TEST_SCALE beside QT_SCALE_FACTOR), so each run knows what it must see.
qreal RunRatio() {
    const QByteArray scale = qgetenv("ZELTA_TEST_SCALE");
    return scale.isEmpty() ? 1.0 : scale.toDouble();
}

// `shown`, painted on `widget`, is a picture of size `own` for the widget's screen: at a device
// pixel ratio of 2, the copy of twice the pixels; between 1 and 2, the screen's own pixels;
// always the picture's size in units (to under a pixel).
void ExpectForTheScreen(const QPixmap& shown, const QSize& own, const QWidget& widget) {
    const qreal ratio = RunRatio();
    ASSERT_EQ(widget.devicePixelRatioF(), ratio);
    ASSERT_FALSE(own.isEmpty());
    EXPECT_EQ(shown.size(), QSize(qRound(own.width() * ratio), qRound(own.height() * ratio)));
    EXPECT_EQ(shown.devicePixelRatio(), ratio);
    EXPECT_LT(std::abs(shown.deviceIndependentSize().width() - own.width()), 1.0);
    EXPECT_LT(std::abs(shown.deviceIndependentSize().height() - own.height()), 1.0);
}

// Every product picture the screen shows: the splash, the series photographs, the circuits,
// the case-size charts and the About box's icon.
TEST_P(DialogTemplatesTest, PicturesDrawnForTheScreensResolution) {
    {
        SCOPED_TRACE("splash");
        CSplashWnd splash;
        ASSERT_TRUE(splash.Create());
        ExpectForTheScreen(splash.Picture()->Picture(), library.Image(144).size(),
                           *splash.Picture());
        const QImage painted = splash.Picture()->grab().toImage();
        EXPECT_EQ(painted.size(), QSize(qRound(644 * RunRatio()), qRound(432 * RunRatio())));
    }
    {
        SCOPED_TRACE("photographs");
        const std::vector<CapacitorRecord> records = OneTantalumPart();
        CRecordCatalogue catalogue(records);
        CSelectDlg dialog(&catalogue, &library);
        ASSERT_TRUE(
            dialog.Create(GetParam().language == CResourceLibrary::Language::Japanese ? 150 : 131));
        ASSERT_EQ(dialog.LoadPictures(), 0);
        dialog.FillLists(1);
        ASSERT_NE(dialog.GetSelected(), nullptr);
        dialog.show();
        const auto* picture = Control<QLabel>(&dialog, 1009);
        ASSERT_NE(picture, nullptr);
        ExpectForTheScreen(picture->pixmap(), library.Image(140).size(), *picture);
    }
    for (const auto& [templateId, bitmapId] : {std::pair{181, 178}, {182, 179}, {183, 180}}) {
        SCOPED_TRACE("circuit " + std::to_string(templateId));
        CModelDlg dialog(templateId);
        ASSERT_TRUE(dialog.Initialise());
        dialog.show();
        const auto* picture = Control<QLabel>(&dialog, 1051);
        ASSERT_NE(picture, nullptr);
        const QSize own = library.Image(bitmapId).size();
        ExpectForTheScreen(picture->pixmap(), own, *picture);
        // The control is as large as the picture in units, not in pixels.
        EXPECT_LT(picture->width(), own.width() * 2);
        EXPECT_LT(picture->height(), own.height() * 2);
    }
    {
        SCOPED_TRACE("case sizes");
        CCaseSizesDlg chart;
        ASSERT_TRUE(chart.Create());
        chart.show();
        ExpectForTheScreen(chart.Chart(), library.Image(175).size(), *chart.View());
        EXPECT_EQ(chart.ChartSize(), library.Image(175).size());
        chart.Scroll(CaseScroll::Bottom);
        EXPECT_EQ(chart.ScrollPosition(), 1669 - chart.View()->height());

        QDialog qcn;
        ASSERT_TRUE(AdoptTemplate(&qcn, 189));
        qcn.show();
        const auto* picture = Control<QLabel>(&qcn, 1049);
        ASSERT_NE(picture, nullptr);
        const QSize own = library.Image(188).size();
        ExpectForTheScreen(picture->pixmap(), own, *picture);
        EXPECT_LT(picture->width(), own.width() * 2);
    }
    {
        SCOPED_TRACE("About box");
        CAboutDlg about;
        ASSERT_TRUE(about.Initialise());
        about.show();
        const QLabel* icon = nullptr;
        for (const QLabel* label : about.findChildren<QLabel*>()) {
            if (label->property("iconId").isValid())
                icon = label;
        }
        ASSERT_NE(icon, nullptr);
        ExpectForTheScreen(icon->pixmap(), QSize(32, 32), *icon);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogTemplatesTest,
                         ::testing::Values(Language{CResourceLibrary::Language::English, "en"},
                                           Language{CResourceLibrary::Language::Japanese, "ja"}),
                         [](const ::testing::TestParamInfo<Language>& language) {
                             return std::string(language.param.name);
                         });

} // namespace
