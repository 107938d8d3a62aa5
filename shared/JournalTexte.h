#pragma once
// Text files the programs append to line by line (logs, export lines), their names in the data
// folder, and the text of a failed system call as the messages quote it.

#include <QDateTime>
#include <QString>

#include <stdexcept>

// A failed file write; the file is already closed when this reaches the caller.
class ErreurEntreeSortie : public std::runtime_error {
public:
    explicit ErreurEntreeSortie(const QString& message);
};

// Appends the line and CR LF to the file in Windows-1252, creating the file when missing.
void LogLineArticle(const QString& fichier, const QString& ligne);
// The export and import screens know the same routine under this name.
inline constexpr auto& EcrireLigneFichier = LogLineArticle;

// Appends "[yyyymmdd-hhmm s] - " (seconds padded with a blank) and the message.
void LogDebug(const QString& message, const QString& fichier, const QDateTime& moment = QDateTime::currentDateTime());

// The log file of one run of a long operation, in the data folder, named after its start:
// "log_import_echeance-20240201-1430 5.log" (seconds padded with a blank).
QString NomLogOperation(const QString& operation, const QDateTime& debut = QDateTime::currentDateTime());

// "[Error:" + code + "] " + text, for the calling thread's last system error, as Windows numbers
// and words it (ENOENT 2 "File Not Found", EACCES 5 "Access Denied" ...).
QString MessageErreurSysteme();
