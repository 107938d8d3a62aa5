#pragma once
// Shared routines of the main program: the text logs and export lines (JournalTexte.h, shared with
// the add-on), file deletion, the internet test, a wait that keeps the program responsive, two
// small value routines.

#include "JournalTexte.h"

#include <QDateTime>
#include <QString>

// Guards every debug trace; nothing turns it on.
extern bool ModeDebug;

// The debug log of the data folder.
QString CheminLogDebug();

// The support e-mail address given by the messages that send the user to the maker (a setting).
QString MailSupport();

// The maker's web site (a setting), also the home page of the help menu.
QString AdresseSiteWeb();

// The administration's page on the VAT franchise that the warning near its threshold links to (a
// setting).
QString AdresseFranchiseTVA();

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

// Processes pending events, at least once, until that many milliseconds have passed.
void AttendreMs(int ms);

// Replaces the first occurrence (case-sensitive); returns its 1-based position, 0 when absent.
int RemplacerPremiereOccurrence(QString& texte, const QString& cherche, const QString& remplacement);

double MinValeur(double a, double b);

// The built-in version, and the version text that the backups of this version carry.
inline const QString VersionProgramme = QStringLiteral("2024-Update-3.08");
inline const QString VersionSauvegarde = QStringLiteral("ZOZUV-ORIDURUD-TVA-2024-Update-3.08");

// The wait window of an operation that blocks the program without processing events (a backup,
// a restore, the creation of the database). The screens install the one that shows
// TFrmAttenteValidation; without one, only the hourglass shows. The handler stays owned by the
// caller; nullptr removes it.
class AttenteHandler {
public:
    virtual ~AttenteHandler() = default;
    virtual void Afficher(const QString& Texte) = 0; // shows the window with the text, painted at once
    // Step Etape of Total is done, painted at once; a window that shows no progress ignores it.
    virtual void Avancer([[maybe_unused]] int Etape, [[maybe_unused]] int Total) { }
    virtual void Masquer() = 0;
    // Paints the active window at once, before a short write that processes no events.
    virtual void Peindre() { }
};
void SetAttenteHandler(AttenteHandler* handler);

// The hourglass alone, over the active window painted at once, for the lifetime of the object.
class TSablier {
public:
    TSablier();
    ~TSablier();
    TSablier(const TSablier&) = delete;
    TSablier& operator=(const TSablier&) = delete;

private:
    bool curseur_;
};

// The wait window with its text and the hourglass cursor, for the lifetime of the object.
class TAttente {
public:
    explicit TAttente(const QString& Texte);
    ~TAttente();
    TAttente(const TAttente&) = delete;
    TAttente& operator=(const TAttente&) = delete;

    // Step Etape of Total of the operation is done.
    void Avancer(int Etape, int Total);

private:
    bool curseur_;
};

// Loads the update library brenvo_tva of the program's folder (or of the folder given) and has it
// fetch the version file into the data folder; true when it did. A library that is missing shows
// "Un fichier système est manquant..." and sets WErreur, which ends the start-up; a missing export
// or a failed fetch shows "Vérification de la mise à jour impossible...".
bool VerifMiseAJour();
bool VerifMiseAJour(const QString& DossierBibliotheque);

// The version file: the data folder's "version-app-2.txt".
QString FichierVersion();
// Line 1: the published version; line 2: the installer's name reduced to a plain base name (empty
// when nothing usable is left). False when the file cannot be read.
bool LireFichierVersion(QString& DateVersion, QString& NomInstallateur);
// True only for a version written like the built-in one ("2024-Update-3.08", blanks around
// ignored) that is newer than it; an equal, older or unreadable text offers nothing.
bool VersionPlusRecente(const QString& DateVersion);
// Where the downloaded installer of that name is saved: the data folder + the name + ".exe".
QString CheminInstallateur(const QString& NomInstallateur);
// Nothing downloaded is started here: the information box tells where the installer was saved.
void InstallateurEnregistre(const QString& NomInstallateur);

// Puts the backup Dossier + NomFichier in place of the database. IdSauvegarde above 0: the row of
// SAUVEGARDE chosen in the backups list (its version and folder are in CdsSauvegarde, whose
// current row it is), recorded with its restore date; 0 or less: a file chosen by hand, after a
// warning. The list of backups of the replaced database is kept in the restored one. The connection
// VaDovuzADO is closed for the work and open again afterwards, whatever happened; a failure leaves
// the database as it was and says so.
void RestaurerSauvegarde(int IdSauvegarde, const QString& Dossier, const QString& NomFichier);

// Puts that backup file (its full path) back in place of the database without a question nor a
// box, the list of backups kept and the restore date recorded as RestaurerSauvegarde does: what
// ends a run that changed the database and could not finish. True when it is back; VaDovuzADO is
// open again afterwards either way.
bool RemettreSauvegarde(const QString& Fichier);
