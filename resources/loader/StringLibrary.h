#pragma once

#include "Messages.h"

#include <QHash>
#include <QJsonObject>
#include <QLibrary>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

// The resource library libZeltaIII.so as a program without windows uses it: found, checked
// and loaded, with its string tables and version block. Qt Core only; CResourceLibrary adds
// the menus, accelerators, dialogs and pictures for the programs with windows.
//
// Every string exists in English; many also exist in Japanese. The Japanese variant is used
// when the language is Japanese (the system locale's by default), and English wherever a
// string has no Japanese variant.
class CStringLibrary : public IStringTable {
public:
    enum class Language { English, Japanese };

    CStringLibrary();
    ~CStringLibrary() override;
    CStringLibrary(const CStringLibrary&) = delete;
    CStringLibrary& operator=(const CStringLibrary&) = delete;

    // The library's file name on this platform ("libZeltaIII.so").
    static QString LibraryFileName();

    // Loads the library by name: first from each of `folders` in order, then from the
    // folders of the system's library search (LD_LIBRARY_PATH, then the usual library
    // folders). With no folders given, the program's own folder is tried first. Every
    // candidate is checked before it is loaded (a complete shared library of this machine,
    // with the build's seal over its contents): a damaged one is refused, never loaded.
    // Returns 0, or -1 with ErrorText() set.
    int Load();
    int Load(const QStringList& folders);
    // Loads the library from one file only.
    int LoadFile(const QString& path);
    void Unload();
    bool IsLoaded() const { return m_loaded; }
    // "Unable to load library libZeltaIII.so" after a failed load; empty otherwise.
    QString ErrorText() const { return m_error; }
    // Why the last load failed, for a log or a test; empty after success.
    QString ErrorDetail() const { return m_errorDetail; }
    // Full path of the loaded file; empty when nothing is loaded.
    QString FilePath() const { return m_filePath; }

    // Japanese for a Japanese locale, English for every other.
    static Language LanguageForLocale(const QLocale& locale);
    static Language SystemLanguage();
    void SetLanguage(Language language) { m_language = language; }
    Language GetLanguage() const { return m_language; }

    // String `id` in the active language; an empty string (and false from HasString)
    // when the library has no such string.
    QString String(int id) const;
    bool HasString(int id) const;
    // IStringTable: the same text as UTF-8.
    std::string GetString(int id) const override;
    // Every string id of the English table, ascending.
    std::vector<int> StringIds() const;

    // A field of the version block ("FileVersion", "ProductName", ...).
    QString VersionValue(const QString& key) const;

protected:
    // Where the loaded library's contents are registered (":/ZeltaIII/").
    static const QString& Root();
    // Reads a JSON object from the library; false with `error` set when it is missing or bad
    // (a missing `optional` one is no error and leaves `out` empty).
    static bool ReadJsonObject(const QString& relative, QJsonObject& out, QString& error,
                               bool optional = false);
    // A table key must be a whole number in the resource id range.
    static bool ParseId(const QString& key, int& id);

    // The tables a derived library reads after the string tables and the version block;
    // returns 0, or Fail(detail).
    virtual int ReadMoreTables() { return 0; }
    // Empties those tables again (an unload or a failed load).
    virtual void ClearMoreTables() {}
    // Runs once a load has succeeded.
    virtual void OnLoaded() {}

    int Fail(const QString& detail);
    bool Japanese() const { return m_language == Language::Japanese; }

private:
    int ReadTables();
    void Clear();

    QLibrary m_library;
    bool m_loaded = false;
    QString m_error;
    QString m_errorDetail;
    QString m_filePath;
    Language m_language;

    QHash<int, QString> m_strings[2]; // [0] English, [1] Japanese
    QHash<QString, QString> m_version;
};
