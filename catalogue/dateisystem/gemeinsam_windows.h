#pragma once

// What the Windows halves of this folder share: Windows' error numbers as
// German reasons (written in gruende_windows.cpp), and who owns a file or
// folder and who else may write it. Only the ..._windows.cpp files include
// it.

#include <QByteArray>
#include <QString>
#include <optional>

#include <windows.h>

// The German reason for the error number of a failed call (written in
// gruende_windows.cpp with the other reasons), saying what to
// do where the user can do something. `was` is what failed, as a sentence
// without its full stop ("Die Sperrdatei lässt sich nicht öffnen"), for an
// error without a reason of its own; `ohneRecht` is the reason for
// ERROR_ACCESS_DENIED there. Windows' own text is never shown: it is in the
// language of the system, not of the program, and ends in a full stop of its
// own.
QString windowsgrund(DWORD fehler, const QString &was, const QString &ohneRecht);

// Another program has the file open in a way that shuts this one out
// (ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION): that passes when the
// other program closes it.
bool anderesProgrammHaeltOffen(DWORD fehler);
QString grundAnderesProgramm();

// The SID of the user running the program, from the process's token; empty
// when it cannot be told.
QByteArray benutzerSid();

// Owner and access list of a file or folder, freed with the object.
class Sicherheitsangaben
{
public:
    // Through a handle opened with READ_CONTROL.
    explicit Sicherheitsangaben(HANDLE handle);
    // By name.
    explicit Sicherheitsangaben(const QString &pfad);
    ~Sicherheitsangaben();
    Sicherheitsangaben(const Sicherheitsangaben &) = delete;
    Sicherheitsangaben &operator=(const Sicherheitsangaben &) = delete;

    // Null when they could not be read.
    PSECURITY_DESCRIPTOR beschreibung = nullptr;
    PSID besitzer = nullptr;
    PACL zugriffsliste = nullptr;
};

// Why the file or folder behind `handle` (opened with READ_CONTROL) is not
// the user's alone, beginning with `was` ("Die Datei"), or nothing when it
// is: it belongs to the user or to the Administrators group (a program run
// as administrator makes its files theirs), and no one but the user, SYSTEM,
// the Administrators and TrustedInstaller may write, delete or rename it or
// change its access list. Deny entries are not weighed against the rest: an
// entry that allows another account to write counts whatever denies it.
std::optional<QString> nichtAlleinIhres(HANDLE handle, const QString &was);

// The account besides the user and SYSTEM, the Administrators and
// TrustedInstaller that may write into the folder behind `handle` (opened
// with READ_CONTROL): its owner, who may change its access list, or one
// that an entry of the list lets write; nothing when there is none.
std::optional<QString> andererSchreiber(HANDLE handle);
