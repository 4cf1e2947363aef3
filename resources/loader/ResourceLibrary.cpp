#include "ResourceLibrary.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QJsonArray>
#include <QJsonObject>

namespace {

const char* const kLanguageFolder[2] = {"en", "ja"};

bool ParseMenuItems(const QJsonArray& array, std::vector<CMenuItem>& out, QString& error) {
    for (const QJsonValue& value : array) {
        if (!value.isObject()) {
            error = QStringLiteral("menu entry is not an object");
            return false;
        }
        const QJsonObject obj = value.toObject();
        CMenuItem item;
        item.separator = obj.value(QStringLiteral("separator")).toBool(false);
        item.checked = obj.value(QStringLiteral("checked")).toBool(false);
        item.grayed = obj.value(QStringLiteral("grayed")).toBool(false);
        item.text = obj.value(QStringLiteral("text")).toString();
        item.id = obj.value(QStringLiteral("id")).toInt(0);
        if (obj.contains(QStringLiteral("items"))) {
            item.popup = true;
            if (!obj.value(QStringLiteral("items")).isArray() ||
                !ParseMenuItems(obj.value(QStringLiteral("items")).toArray(), item.items, error))
                return false;
        }
        if (!item.separator && !item.popup && item.id <= 0) {
            error = QStringLiteral("menu item \"%1\" has no command id").arg(item.text);
            return false;
        }
        out.push_back(std::move(item));
    }
    return true;
}

// The templates name the dialog fonts they were laid out with; where those faces are not
// installed, use faces of nearly the same metrics instead of the platform's wider default.
void InstallFontSubstitutes() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Mincho"),
                               {QStringLiteral("IPAMincho"), QStringLiteral("IPAPMincho"),
                                QStringLiteral("Noto Serif CJK JP")});
}

} // namespace

CResourceLibrary::~CResourceLibrary() {
    Unload();
}

// Reads the menus, accelerator tables and cursor hot spots of the freshly loaded library,
// after its string tables. A library that does not carry them is a failed load.
int CResourceLibrary::ReadMoreTables() {
    QString error;
    for (int lang = 0; lang < 2; ++lang) {
        const bool optional = lang != 0;
        QJsonObject menus;
        const QString menusFile = QStringLiteral("menus/%1.json").arg(kLanguageFolder[lang]);
        if (!ReadJsonObject(menusFile, menus, error, optional))
            return Fail(error);
        for (auto it = menus.begin(); it != menus.end(); ++it) {
            CMenuTemplate menu;
            if (!ParseId(it.key(), menu.id) || !it.value().isArray())
                return Fail(QStringLiteral("%1: bad entry \"%2\"").arg(menusFile, it.key()));
            if (!ParseMenuItems(it.value().toArray(), menu.items, error))
                return Fail(QStringLiteral("%1, menu %2: %3").arg(menusFile, it.key(), error));
            m_menus[lang].insert(menu.id, std::move(menu));
        }
    }

    QJsonObject accelerators;
    if (!ReadJsonObject(QStringLiteral("accelerators.json"), accelerators, error))
        return Fail(error);
    for (auto it = accelerators.begin(); it != accelerators.end(); ++it) {
        int id = 0;
        if (!ParseId(it.key(), id) || !it.value().isArray())
            return Fail(QStringLiteral("accelerators.json: bad entry \"%1\"").arg(it.key()));
        std::vector<CAccelerator> table;
        for (const QJsonValue& value : it.value().toArray()) {
            const QJsonObject obj = value.toObject();
            CAccelerator accel;
            accel.key = QKeySequence::fromString(obj.value(QStringLiteral("key")).toString(),
                                                 QKeySequence::PortableText);
            accel.id = obj.value(QStringLiteral("id")).toInt(0);
            if (accel.key.isEmpty() || accel.id <= 0)
                return Fail(QStringLiteral("accelerators.json: bad key in table %1").arg(id));
            table.push_back(accel);
        }
        m_accelerators.insert(id, std::move(table));
    }

    QJsonObject cursors;
    if (!ReadJsonObject(QStringLiteral("cursors/cursors.json"), cursors, error))
        return Fail(error);
    for (auto it = cursors.begin(); it != cursors.end(); ++it) {
        int id = 0;
        const QJsonObject obj = it.value().toObject();
        if (!ParseId(it.key(), id))
            return Fail(QStringLiteral("cursors.json: bad entry \"%1\"").arg(it.key()));
        m_hotSpots.insert(id, QPoint(obj.value(QStringLiteral("hotX")).toInt(0),
                                     obj.value(QStringLiteral("hotY")).toInt(0)));
    }

    return 0;
}

void CResourceLibrary::ClearMoreTables() {
    for (auto& table : m_menus)
        table.clear();
    m_accelerators.clear();
    m_hotSpots.clear();
}

void CResourceLibrary::OnLoaded() {
    InstallFontSubstitutes();
}

CMenuTemplate CResourceLibrary::Menu(int id) const {
    if (Japanese()) {
        auto it = m_menus[1].constFind(id);
        if (it != m_menus[1].constEnd())
            return *it;
    }
    return m_menus[0].value(id);
}

std::vector<CAccelerator> CResourceLibrary::Accelerators(int id) const {
    return m_accelerators.value(id);
}

QString CResourceLibrary::DialogPath(int id) const {
    if (!IsLoaded())
        return QString();
    if (Japanese()) {
        const QString path = Root() + QStringLiteral("dialogs/ja/%1.ui").arg(id);
        if (QFile::exists(path))
            return path;
    }
    const QString path = Root() + QStringLiteral("dialogs/en/%1.ui").arg(id);
    return QFile::exists(path) ? path : QString();
}

bool CResourceLibrary::HasDialog(int id) const {
    return !DialogPath(id).isEmpty();
}

QImage CResourceLibrary::Image(int id) const {
    if (!IsLoaded())
        return QImage();
    return QImage(Root() + QStringLiteral("bitmaps/%1.png").arg(id));
}

QPixmap CResourceLibrary::Bitmap(int id) const {
    return QPixmap::fromImage(Image(id));
}

QPixmap CResourceLibrary::Bitmap(int id, qreal devicePixelRatio) const {
    if (IsLoaded() && devicePixelRatio > 1) {
        QImage large(Root() + QStringLiteral("bitmaps/%1@2x.png").arg(id));
        if (!large.isNull()) {
            if (devicePixelRatio >= 2) {
                large.setDevicePixelRatio(2);
                return QPixmap::fromImage(large);
            }
            // Between the two sizes: the large copy reduced smoothly to the screen's own
            // pixels, each shown once (a painter would drop rows and columns).
            const QSize own = large.size() / 2;
            QImage fitted = large.scaled(qRound(own.width() * devicePixelRatio),
                                         qRound(own.height() * devicePixelRatio),
                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            fitted.setDevicePixelRatio(devicePixelRatio);
            return QPixmap::fromImage(fitted);
        }
    }
    return Bitmap(id);
}

QIcon CResourceLibrary::Icon(int id) const {
    QIcon icon;
    if (!IsLoaded())
        return icon;
    const QDir folder(Root() + QStringLiteral("icons"));
    const QStringList files =
        folder.entryList({QStringLiteral("%1_*.png").arg(id)}, QDir::Files, QDir::Name);
    // The pictures are read now, so the icon outlives an unload of the library.
    for (const QString& name : files)
        icon.addPixmap(QPixmap(folder.filePath(name)));
    return icon;
}

bool CResourceLibrary::HasCursor(int id) const {
    return IsLoaded() && QFile::exists(Root() + QStringLiteral("cursors/%1.png").arg(id));
}

QCursor CResourceLibrary::Cursor(int id) const {
    if (!HasCursor(id))
        return QCursor(Qt::ArrowCursor);
    const QPixmap pixmap(Root() + QStringLiteral("cursors/%1.png").arg(id));
    const QPoint hot = m_hotSpots.value(id, QPoint(0, 0));
    return QCursor(pixmap, hot.x(), hot.y());
}
