#include "StringLibrary.h"

#include "ElfImage.h"
#include "LibrarySeal.h"
#include "Sha256.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <algorithm>

namespace {

// Whether the file at `path` may be handed to the dynamic loader: an ELF shared object of this
// machine whose segments lie inside the file, carrying the seal the build put at its end over
// exactly its bytes. The loader maps the file and runs its constructors: a truncated or
// overwritten library would end the program with a signal instead of a message.
bool IsIntactLibrary(const QString& path, QString& detail) {
    if (!ElfImage::IsCompleteFile(QFile::encodeName(path).toStdString(),
                                  ElfImage::Kind::SharedObject)) {
        detail = path + QStringLiteral(": not a complete shared library of this machine");
        return false;
    }
    QFile file(path);
    const qint64 size = file.size();
    if (size <= kLibrarySealBytes || !file.open(QIODevice::ReadOnly)) {
        detail = path + QStringLiteral(": unreadable or without its seal");
        return false;
    }
    CSha256 hash;
    qint64 left = size - kLibrarySealBytes;
    QByteArray block(1 << 16, Qt::Uninitialized);
    while (left > 0) {
        const qint64 got = file.read(block.data(), std::min<qint64>(left, block.size()));
        if (got <= 0)
            break;
        hash.AddData(block.constData(), static_cast<std::size_t>(got));
        left -= got;
    }
    const CSha256::Digest digest = hash.Result();
    const QByteArray seal = file.read(kLibrarySealBytes);
    if (left != 0 || seal != LibrarySeal(QByteArray(reinterpret_cast<const char*>(digest.data()),
                                                    static_cast<qsizetype>(digest.size())))) {
        detail = path + QStringLiteral(": damaged (its seal does not match its contents)");
        return false;
    }
    return true;
}

// Where the system's own search would look: LD_LIBRARY_PATH, then the usual folders.
QStringList SystemLibraryFolders() {
    QStringList folders =
        qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders << QStringLiteral("/usr/local/lib");
#ifdef ZELTA_MULTIARCH
    folders << QStringLiteral("/usr/lib/" ZELTA_MULTIARCH)
            << QStringLiteral("/lib/" ZELTA_MULTIARCH);
#endif
    folders << QStringLiteral("/usr/lib") << QStringLiteral("/lib");
    return folders;
}
const char* const kLanguageFolder[2] = {"en", "ja"};

} // namespace

CStringLibrary::CStringLibrary() : m_language(SystemLanguage()) {}

CStringLibrary::~CStringLibrary() {
    Unload();
}

const QString& CStringLibrary::Root() {
    static const QString root = QStringLiteral(":/ZeltaIII/");
    return root;
}

bool CStringLibrary::ReadJsonObject(const QString& relative, QJsonObject& out, QString& error,
                                    bool optional) {
    QFile file(Root() + relative);
    if (!file.open(QIODevice::ReadOnly)) {
        if (optional)
            return true;
        error = QStringLiteral("%1 is missing from the library").arg(relative);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        error = QStringLiteral("%1: %2 at offset %3")
                    .arg(relative, parseError.errorString())
                    .arg(parseError.offset);
        return false;
    }
    out = doc.object();
    return true;
}

bool CStringLibrary::ParseId(const QString& key, int& id) {
    bool ok = false;
    id = key.toInt(&ok);
    return ok && id > 0 && id <= 65535;
}

QString CStringLibrary::LibraryFileName() {
#if defined(Q_OS_WIN)
    return QStringLiteral("ZeltaIII.dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("libZeltaIII.dylib");
#else
    return QStringLiteral("libZeltaIII.so");
#endif
}

CStringLibrary::Language CStringLibrary::LanguageForLocale(const QLocale& locale) {
    return locale.language() == QLocale::Japanese ? Language::Japanese : Language::English;
}

CStringLibrary::Language CStringLibrary::SystemLanguage() {
    return LanguageForLocale(QLocale::system());
}

int CStringLibrary::Load() {
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    return Load(folders);
}

int CStringLibrary::Load(const QStringList& folders) {
    Unload();
    QStringList tried;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(LibraryFileName());
        if (!QFile::exists(path)) {
            tried << path + QStringLiteral(": not found");
            continue;
        }
        if (LoadFile(path) == 0)
            return 0;
        tried << m_errorDetail;
    }
    // The system's search, done here so that every candidate is checked before it is loaded.
    for (const QString& folder : SystemLibraryFolders()) {
        const QString path = QDir(folder).filePath(LibraryFileName());
        if (QFileInfo::exists(path)) {
            if (LoadFile(path) == 0)
                return 0;
            tried << m_errorDetail;
        }
    }
    return Fail(tried.join(QStringLiteral("; ")));
}

int CStringLibrary::LoadFile(const QString& path) {
    Unload();
    QString damage;
    if (!IsIntactLibrary(path, damage))
        return Fail(damage);
    m_library.setFileName(path);
    if (!m_library.load())
        return Fail(m_library.errorString());
    m_filePath = m_library.fileName();
    if (ReadTables() != 0 || ReadMoreTables() != 0)
        return -1;
    m_loaded = true;
    m_error.clear();
    m_errorDetail.clear();
    OnLoaded();
    return 0;
}

void CStringLibrary::Clear() {
    for (auto& table : m_strings)
        table.clear();
    m_version.clear();
    ClearMoreTables();
    if (m_library.isLoaded())
        m_library.unload();
    m_loaded = false;
    m_filePath.clear();
}

int CStringLibrary::Fail(const QString& detail) {
    Clear();
    m_error = QStringLiteral("Unable to load library %1").arg(LibraryFileName());
    m_errorDetail = detail;
    return -1;
}

void CStringLibrary::Unload() {
    Clear();
}

// Reads the string tables and the version block of the freshly loaded library. A library
// that loads but does not carry them (a different file of the same name) is a failed load.
int CStringLibrary::ReadTables() {
    QString error;
    for (int lang = 0; lang < 2; ++lang) {
        const bool optional = lang != 0;
        QJsonObject strings;
        const QString stringsFile = QStringLiteral("strings/%1.json").arg(kLanguageFolder[lang]);
        if (!ReadJsonObject(stringsFile, strings, error, optional))
            return Fail(error);
        for (auto it = strings.begin(); it != strings.end(); ++it) {
            int id = 0;
            if (!ParseId(it.key(), id) || !it.value().isString())
                return Fail(QStringLiteral("%1: bad entry \"%2\"").arg(stringsFile, it.key()));
            m_strings[lang].insert(id, it.value().toString());
        }
    }

    QJsonObject version;
    if (!ReadJsonObject(QStringLiteral("version.json"), version, error))
        return Fail(error);
    for (auto it = version.begin(); it != version.end(); ++it)
        m_version.insert(it.key(), it.value().toString());
    return 0;
}

QString CStringLibrary::String(int id) const {
    if (Japanese()) {
        auto it = m_strings[1].constFind(id);
        if (it != m_strings[1].constEnd())
            return *it;
    }
    return m_strings[0].value(id);
}

bool CStringLibrary::HasString(int id) const {
    return m_strings[0].contains(id) || (Japanese() && m_strings[1].contains(id));
}

std::string CStringLibrary::GetString(int id) const {
    return String(id).toStdString();
}

std::vector<int> CStringLibrary::StringIds() const {
    std::vector<int> ids(m_strings[0].keyBegin(), m_strings[0].keyEnd());
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString CStringLibrary::VersionValue(const QString& key) const {
    return m_version.value(key);
}
