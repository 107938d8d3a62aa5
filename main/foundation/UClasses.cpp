/*
 * Provides general services of the program: installation settings with defaults, a connection
 * test, wait displays, the update check and the restoring of the database. A restore follows a
 * fixed path: the list of backups is read from the old database, the connection is closed, the
 * file is restored, then the list and the restore dates are written into the new database in one
 * transaction. Reopening the connection is attempted however the restore ends. The wait displays
 * depend on a handler registered beforehand, the restore on the base module.
 */
#include "UClasses.h"

#include "AppSettings.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "Programme.h"
#include "SauvegardeBase.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLibrary>
#include <QRegularExpression>
#include <QThread>

#include <array>
#include <cerrno>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

bool ModeDebug = false;

namespace {

const QString SectionInstallation = QStringLiteral("Installation");

// Long enough for a distant host, short enough not to freeze the screen that asks.
constexpr int DelaiConnexionMs = 3000;

QString ValeurInstallation(const QString& nom, const QString& defaut)
{
    const auto registre = OuvrirRegistre();
    return registre->value(SectionInstallation + QLatin1Char('/') + nom, defaut).toString();
}

// True when one address of the host accepts a TCP connection; nothing is sent. Addresses are tried
// in turn and each may take the full delay, so two silent ones cost about 6 seconds, and the name
// look-up before them is not bounded by that delay.
bool ConnexionTcp(const QByteArray& hote, const QByteArray& port)
{
    addrinfo indications{};
    indications.ai_family = AF_UNSPEC;
    indications.ai_socktype = SOCK_STREAM;
    addrinfo* adresses = nullptr;
    if (getaddrinfo(hote.constData(), port.constData(), &indications, &adresses) != 0)
        return false;
    bool jointe = false;
    for (const addrinfo* a = adresses; a != nullptr && !jointe; a = a->ai_next) {
        // SOCK_NONBLOCK lets connect return at once with EINPROGRESS, so that the waiting time is
        // set by poll and not by the system's own connection timeout.
        const int s = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0)
            continue;
        if (connect(s, a->ai_addr, a->ai_addrlen) == 0) {
            jointe = true;
        } else if (errno == EINPROGRESS) {
            pollfd attente{s, POLLOUT, 0};
            int erreur = 0;
            socklen_t taille = sizeof erreur;
            // A writable socket only means that the attempt has ended: SO_ERROR tells whether it
            // succeeded, since a refused connection also wakes poll. A timeout or an interrupted
            // poll counts as a failure for this address.
            jointe = poll(&attente, 1, DelaiConnexionMs) == 1 && getsockopt(s, SOL_SOCKET, SO_ERROR, &erreur, &taille) == 0 && erreur == 0;
        }
        close(s);
    }
    freeaddrinfo(adresses);
    return jointe;
}

} // namespace

QString CheminLogDebug()
{
    return DossierDonnees() + QStringLiteral("debug.log");
}

QString MailSupport()
{
    return ValeurInstallation(QStringLiteral("MailSupport"), QStringLiteral("support@ombrix.fr"));
}

QString AdresseSiteWeb()
{
    return ValeurInstallation(QStringLiteral("SiteWeb"), QStringLiteral("https://www.ombrix.fr"));
}

QString AdresseFranchiseTVA()
{
    return ValeurInstallation(QStringLiteral("FranchiseTVA"), QStringLiteral("https://entreprendre.service-public.fr/vosdroits/F21746"));
}

void SupprimerFichier(const QString& fichier)
{
    if (QFile::exists(fichier))
        QFile::remove(fichier);
}

bool IsConnectedToInternet(quint32& flags)
{
    const QString hote = ValeurInstallation(QStringLiteral("HoteTestInternet"), QStringLiteral("www.ombrix.fr"));
    const QString port = ValeurInstallation(QStringLiteral("PortTestInternet"), QStringLiteral("443"));
    const bool connecte = ConnexionTcp(hote.toUtf8(), port.toUtf8());
    flags = connecte ? ConnexionReseauLocal : 0;
    return connecte;
}

bool IsNetConnect(const QString& message)
{
    quint32 flags = ConnexionModem | ConnexionReseauLocal | ConnexionProxy;
    if (IsConnectedToInternet(flags))
        return true;
    MessageDlgErreur(message);
    return false;
}

// Keeps the interface alive while waiting: other handlers can run inside this call, so the
// caller's data may have changed on return. Events are handled at least once, even for 0 ms, and a
// slow handler lengthens the wait.
void AttendreMs(int ms)
{
    QElapsedTimer depuis;
    depuis.start();
    do {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    } while (depuis.elapsed() < ms);
}

// Gives the position of the replaced text counted from 1, so that 0 can mean not found: searching
// bc in abcabc gives 2, and the second bc stays.
int RemplacerPremiereOccurrence(QString& texte, const QString& cherche, const QString& remplacement)
{
    // An empty searched text occurs nowhere: nothing to replace.
    if (cherche.isEmpty())
        return 0;
    const qsizetype p = texte.indexOf(cherche);
    if (p < 0)
        return 0;
    texte.replace(p, cherche.size(), remplacement);
    return static_cast<int>(p) + 1;
}

double MinValeur(double a, double b)
{
    return a < b ? a : b;
}

namespace {

// Not owned: whoever registers a handler must keep it alive, or register null before destroying
// it. Without one, the wait objects only change the cursor.
AttenteHandler* attenteHandler = nullptr;

// The entry point of the update library, which stays loaded for the rest of the run.
using FonctionDownLoadHTTPS = bool (*)();
FonctionDownLoadHTTPS DownLoadHTTPS = nullptr;

const QString VerificationImpossible
    = QStringLiteral("Vérification de la mise à jour impossible, veuillez vérifier votre connexion internet ou contacter votre administrateur");

// Year, major and minor number of a version written "2024-Update-3.08"; false for any other text.
bool DecomposerVersion(const QString& texte, std::array<int, 3>& parties)
{
    // The parts become integers, so 2024-Update-3.08 gives 2024, 3 and 8, and 3.8 would be the
    // same version.
    static const QRegularExpression forme(QStringLiteral("^(\\d{4})-Update-(\\d{1,4})\\.(\\d{1,4})$"));
    const QRegularExpressionMatch m = forme.match(texte.trimmed());
    if (!m.hasMatch())
        return false;
    for (int i = 0; i < 3; ++i)
        parties[size_t(i)] = m.captured(i + 1).toInt();
    return true;
}

// Every way out of a restore finds the main connection open again.
class Reconnexion {
public:
    explicit Reconnexion(TSDataBase& base)
        : base_(base)
    {
        base_.Close();
    }
    // A destructor must not let an exception out, so a failed reopening is only logged. After
    // EnregistrerRestauration the connection may already be open, and Open is then called a second
    // time.
    ~Reconnexion()
    {
        try {
            base_.Open();
        } catch (const std::exception& e) {
            qWarning("Reconnexion impossible après la restauration : %s", e.what());
        }
    }
    Reconnexion(const Reconnexion&) = delete;
    Reconnexion& operator=(const Reconnexion&) = delete;

private:
    TSDataBase& base_;
};

// ID must stay first: EnregistrerRestauration looks each carried row up by its first value. The
// same order serves to read and to write the values.
const QStringList ColonnesSauvegarde{QStringLiteral("ID"), QStringLiteral("DATE_SVG"), QStringLiteral("DATE_REST"), QStringLiteral("CHEMIN"),
    QStringLiteral("NOM_FIC"), QStringLiteral("VERSION_APP"), QStringLiteral("VERSION_MOT")};

// The list of backups describes files, which a restore does not bring back: it is read from the
// database about to be replaced and carried into the restored one.
std::vector<QVariantList> LireListeSauvegardes(TSQuery& liste)
{
    std::vector<QVariantList> lignes;
    try {
        liste.Close();
        liste.Open();
        for (liste.First(); !liste.Eof(); liste.Next()) {
            QVariantList ligne;
            for (const QString& colonne : ColonnesSauvegarde)
                ligne << liste.FieldByName(colonne).Value();
            lignes.push_back(ligne);
        }
        liste.Close();
    } catch (const std::exception& e) {
        qWarning("Liste des sauvegardes illisible : %s", e.what());
    }
    return lignes;
}

// In the restored database: the carried list, the restore date of the row of the list
// (IdSauvegarde above 0) and of the general parameters, in one transaction. True when recorded.
bool EnregistrerRestauration(TMdBaseFactDev& module, const std::vector<QVariantList>& lignes, int IdSauvegarde, const QDateTime& maintenant)
{
    TSDataBase& base = module.VaDovuzADO;
    TSQuery& liste = module.TblResto;
    const std::vector<TDataSet*> modifies{&liste, &module.QrParamGeneSR};
    try {
        base.Open();
        TTransactionGuard transaction(base);
        liste.Close();
        liste.Open();
        for (const QVariantList& ligne : lignes) {
            // A row already in the restored database keeps its own values; only identifiers it
            // lacks are added.
            if (liste.Locate(QStringLiteral("ID"), ligne.front()))
                continue;
            liste.Append();
            for (qsizetype i = 0; i < ColonnesSauvegarde.size(); ++i)
                liste.FieldByName(ColonnesSauvegarde[i]).SetValue(ligne[i]);
            liste.Post();
        }
        if (IdSauvegarde > 0 && liste.Locate(QStringLiteral("ID"), IdSauvegarde)) {
            liste.Edit();
            liste.FieldByName(QStringLiteral("DATE_REST")).SetAsDateTime(maintenant);
            liste.Post();
        }
        module.QrParamGeneSR.Close();
        module.QrParamGeneSR.Open();
        // A base without its settings row yet (before the first-run wizard) has nothing to record.
        if (!module.QrParamGeneSR.IsEmpty()) {
            module.QrParamGeneSR.Edit();
            module.QrParamGeneSR.FieldByName(QStringLiteral("SVG_DATE_DERN_REST")).SetAsDateTime(maintenant);
            module.QrParamGeneSR.Post();
        }
        // The edits above wait in the datasets until this call sends them. A refusal becomes an
        // exception so that the catch below handles it like the other failures and Commit is not
        // reached.
        if (!transaction.ApplyUpdates(modifies))
            throw std::runtime_error("a change of the restore record was refused");
        // The carried rows keep their identifiers: the next backup must take a higher one.
        base.ExecSQL(
            QStringLiteral("EXECUTE BLOCK AS DECLARE M INTEGER; BEGIN SELECT MAX(ID) FROM SAUVEGARDE INTO M; "
                           "IF (M > GEN_ID(GEN_SAUVEGARDE_ID, 0)) THEN M = GEN_ID(GEN_SAUVEGARDE_ID, M - GEN_ID(GEN_SAUVEGARDE_ID, 0)); END"));
        // The block above never lowers the generator: with a highest ID of 12 and the generator at
        // 9 it adds 3. On an empty table MAX gives null, the test fails and nothing moves.
        transaction.Commit();
    } catch (const std::exception& e) {
        qWarning("Date de restauration non enregistrée : %s", e.what());
        for (TDataSet* ds : modifies)
            ds->CancelUpdates();
        return false;
    }
    // The copy in memory is changed only after the commit, so it does not show a date the database
    // refused.
    if (ParamGeneraux)
        ParamGeneraux->SetSvgDateDernRest(maintenant);
    return true;
}

} // namespace

void SetAttenteHandler(AttenteHandler* handler)
{
    attenteHandler = handler;
}

namespace {

// Override cursors need a graphical application; under a plain QCoreApplication, or with none, the
// wait objects leave the cursor alone.
bool AvecCurseur()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

TSablier::TSablier()
    : curseur_(AvecCurseur())
{
    if (attenteHandler)
        attenteHandler->Peindre();
    if (curseur_)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

TSablier::~TSablier()
{
    if (curseur_)
        QGuiApplication::restoreOverrideCursor();
}

TAttente::TAttente(const QString& Texte)
    : curseur_(AvecCurseur())
{
    if (curseur_)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (attenteHandler)
        attenteHandler->Afficher(Texte);
}

void TAttente::Avancer(int Etape, int Total)
{
    if (attenteHandler)
        attenteHandler->Avancer(Etape, Total);
}

TAttente::~TAttente()
{
    if (attenteHandler)
        attenteHandler->Masquer();
    if (curseur_)
        QGuiApplication::restoreOverrideCursor();
}

bool VerifMiseAJour()
{
    return VerifMiseAJour(QCoreApplication::applicationDirPath());
}

// True only when the entry point itself returns true. A library that cannot be loaded has its own
// message and sets WErreur; a missing entry point, a false result or a standard exception leads to
// the general message.
bool VerifMiseAJour(const QString& DossierBibliotheque)
{
    try {
        // A QLibrary object going away leaves its library loaded, as the entry point needs.
        QLibrary bibliotheque(QDir(DossierBibliotheque).filePath(QStringLiteral("brenvo_tva")));
        if (!bibliotheque.load()) {
            qWarning("%s", qUtf8Printable(bibliotheque.errorString()));
            MessageDlgErreur(QStringLiteral("Un fichier système est manquant, veuillez contacter la Ombrix à ") + MailSupport());
            WErreur = true;
            return false;
        }
        DownLoadHTTPS = reinterpret_cast<FonctionDownLoadHTTPS>(bibliotheque.resolve("DownLoadHTTPS"));
        if (DownLoadHTTPS && DownLoadHTTPS())
            return true;
    } catch (const std::exception& e) {
        qWarning("Vérification de la mise à jour : %s", e.what());
    }
    MessageDlgErreur(VerificationImpossible);
    return false;
}

QString FichierVersion()
{
    return DossierDonnees() + QStringLiteral("version-app-2.txt");
}

// The first line of the file is the version, the second the installer's name. Both outputs are
// emptied first, so a failed opening leaves no old value. True means only that the file was
// opened: the name may still be empty.
bool LireFichierVersion(QString& DateVersion, QString& NomInstallateur)
{
    DateVersion.clear();
    NomInstallateur.clear();
    QFile fichier(FichierVersion());
    if (!fichier.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    DateVersion = QString::fromUtf8(fichier.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    const QString nom = QString::fromUtf8(fichier.readLine()).trimmed();
    // Only a name of the data folder: never a path that leads elsewhere.
    const QString base = nom.mid(std::max(nom.lastIndexOf(QLatin1Char('/')), nom.lastIndexOf(QLatin1Char('\\'))) + 1).trimmed();
    // Without a separator both searches give -1 and the whole name is kept, while ../setup is
    // reduced to setup. The two dot names contain no separator but still denote folders, hence
    // this test.
    if (base != QLatin1String(".") && base != QLatin1String(".."))
        NomInstallateur = base;
    return true;
}

// The arrays compare number by number starting with the year, so 3.10 is newer than 3.9, which a
// text comparison would get wrong. An equal version, or a text of another form on either side,
// gives false.
bool VersionPlusRecente(const QString& DateVersion)
{
    std::array<int, 3> publiee{};
    std::array<int, 3> installee{};
    return DecomposerVersion(DateVersion, publiee) && DecomposerVersion(VersionProgramme, installee) && publiee > installee;
}

QString CheminInstallateur(const QString& NomInstallateur)
{
    return DossierDonnees() + NomInstallateur + QStringLiteral(".exe");
}

void InstallateurEnregistre(const QString& NomInstallateur)
{
    MessageDlgInfo(QStringLiteral("Le programme d'installation de la nouvelle version a été enregistré dans le fichier ")
        + QDir::toNativeSeparators(CheminInstallateur(NomInstallateur)) + QStringLiteral(". Lancez-le après avoir fermé Ombrix Zozuv-Oridurud TVA."));
}

void RestaurerSauvegarde(int IdSauvegarde, const QString& Dossier, const QString& NomFichier)
{
    TMdBaseFactDev& module = *MdBaseFactDev;
    // The order matters: the list must be read before the next line closes the connection. The
    // guard needs a name, since an unnamed object would be destroyed at once and reopen the base
    // before the restore; each return below goes through its destructor.
    const std::vector<QVariantList> lignes = LireListeSauvegardes(module.TblResto);
    const Reconnexion reconnexion(module.VaDovuzADO);
    // A restore from the list is checked against the current row of CdsSauvegarde, which must
    // therefore be the row of IdSauvegarde. Any other file comes without a recorded version, so
    // the user is asked to confirm it.
    if (IdSauvegarde > 0) {
        // The add-on backs the same database up under its own version text.
        const QString version = module.CdsSauvegarde.FieldByName(QStringLiteral("VERSION_APP")).AsString();
        if (version != VersionSauvegarde && version != VersionSauvegardeComplement) {
            MessageDlgErreur(
                QStringLiteral("La version du fichier de sauvegarde est antérieure à votre version de Brenvo Zozuv Oridurud TVA. Si vous "
                               "souhaitez restaurer cette sauvegarde, contactez la Ombrix à ")
                + MailSupport());
            return;
        }
        const QString chemin = module.CdsSauvegarde.FieldByName(QStringLiteral("CHEMIN")).AsString();
        if (chemin.isEmpty() || !QFileInfo(chemin).isDir()) {
            MessageDlgErreur(QStringLiteral("Répertoire de sauvegarde inexistant - Restauration impossible"));
            return;
        }
    } else if (!MessageDlgInfoAsk(
                   QStringLiteral("ATTENTION, Avant de lancer la restauration des données, assurez-vous que votre fichier de sauvegarde "
                                  "correspond à cette version de Ombrix (ZOZUV-ORIDURUD-TVA 2024-Update-3.08)"),
                   QStringLiteral("Voulez-vous poursuivre la restauration des données ?"))) {
        return;
    }

    const QString fichier = QDir(Dossier).filePath(NomFichier);
    if (NomFichier.isEmpty() || !QFileInfo(fichier).isFile()) {
        MessageDlgErreur(QStringLiteral("Impossible de trouver le fichier de sauvegarde"));
        return;
    }
    switch (RestaurerBaseProgramme(fichier, QStringLiteral("Restauration en cours...."))) {
    case TResultatRestauration::Restauree:
        break;
    case TResultatRestauration::BaseOccupee:
        MessageDlgErreur(QStringLiteral("La restauration est impossible : la base de données est utilisée par un autre programme ou un autre poste. "
                                        "Fermez-les puis recommencez."));
        return;
    case TResultatRestauration::Echec:
        MessageDlgErreur(
            QStringLiteral("Une erreur s'est produite lors de la restauration des données, veuillez contacter la Ombrix à ") + MailSupport());
        return;
    }
    // Recording comes last because it writes into the new database. If it fails, the data stay
    // restored and the success message is not shown.
    if (EnregistrerRestauration(module, lignes, IdSauvegarde, QDateTime::currentDateTime()))
        MessageDlgInfo(QStringLiteral("La restauration s'est terminée avec succès"));
}

// Follows the same path without the checks and questions of RestaurerSauvegarde. The identifier 0
// means that no row of the list receives a restore date, and the result tells whether the database
// was restored, not whether the date was recorded.
bool RemettreSauvegarde(const QString& Fichier)
{
    TMdBaseFactDev& module = *MdBaseFactDev;
    const std::vector<QVariantList> lignes = LireListeSauvegardes(module.TblResto);
    const Reconnexion reconnexion(module.VaDovuzADO);
    if (RestaurerBaseProgramme(Fichier, QStringLiteral("Restauration en cours....")) != TResultatRestauration::Restauree)
        return false;
    EnregistrerRestauration(module, lignes, 0, QDateTime::currentDateTime());
    return true;
}
