#pragma once
// Shared routines of the main program: text logs and export lines, file deletion, the internet
// test, system error texts, a wait that keeps the program responsive, two small value routines.

#include <QDateTime>
#include <QString>

#include <stdexcept>

// Guards every debug trace; nothing turns it on.
extern bool ModeDebug;

// The debug log of the data folder.
QString CheminLogDebug();

// The support e-mail address given by the messages that send the user to the maker (a setting).
QString MailSupport();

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
void LogDebug(const QString& message, const QString& fichier,
              const QDateTime& moment = QDateTime::currentDateTime());

// The log file of one run of a long operation, in the data folder, named after its start:
// "log_import_echeance-20240201-1430 5.log" (seconds padded with a blank).
QString NomLogOperation(const QString& operation,
                        const QDateTime& debut = QDateTime::currentDateTime());

// Deletes the file when it exists; a failed deletion is of no consequence to the callers.
void SupprimerFichier(const QString& fichier);

// Connection description bits of IsConnectedToInternet.
inline constexpr quint32 ConnexionModem = 0x01;
inline constexpr quint32 ConnexionReseauLocal = 0x02;
inline constexpr quint32 ConnexionProxy = 0x04;

// True when the maker's host answers a TCP connection within a short time; the flags then
// describe the connection (a local network), and are 0 otherwise.
bool IsConnectedToInternet(quint32& flags);
// Shows the caller's message in the error box when there is no connection.
bool IsNetConnect(const QString& message);

// "[Error:" + errno + "] " + its text, for the calling thread's last system error.
QString MessageErreurSysteme();

// Processes pending events, at least once, until that many milliseconds have passed.
void AttendreMs(int ms);

// Replaces the first occurrence (case-sensitive); returns its 1-based position, 0 when absent.
int RemplacerPremiereOccurrence(QString& texte, const QString& cherche, const QString& remplacement);

double MinValeur(double a, double b);
