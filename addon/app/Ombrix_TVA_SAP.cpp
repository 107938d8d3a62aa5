/*
 * Takes the add-on from launch to exit code. Demarrage passes a series of gates, among them the
 * database engine, the screen, the version, the company settings and the password, and returns 1
 * at the first that refuses; only then come the main window and the message loop. Steps leave
 * shared state for later ones, such as MdBaseFactDev, the opened QrParamGene and ParamChem, so
 * their order matters. Ombrix_TVA_SAP runs all this under DemarrageGarde, settles the exit code
 * and frees the shared objects.
 */
#include "Ombrix_TVA_SAP.h"

#include "AppSettings.h"
#include "DemarrageProgramme.h"
#include "FAttenteValidation.h"
#include "FLoginAE.h"
#include "FPrincipale.h"
#include "FbClient.h"
#include "FinSurSignal.h"
#include "Lea.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "MessagesFenetres.h"
#include "RegistreComplement.h"
#include "SauvegardeComplement.h"
#include "TransfertHTTP.h"
#include "UClassesComplement.h"
#include "VerificationEcran.h"

#include <QApplication>
#include <QFile>
#include <QScreen>

namespace Complement {

namespace {

// Compared as a whole with the first line of the version file, so the two must change together;
// the display name set in Demarrage repeats this label and has to follow.
const QString VersionComplement = QStringLiteral("2024-Update-3.08");
const QString NomFichierVersion = QStringLiteral("version-app-2.txt");

// A line of the version file without its end of line.
QString LigneVersion(QFile& Fichier)
{
    QByteArray ligne = Fichier.readLine();
    if (ligne.endsWith('\n'))
        ligne.chop(1);
    // Tested after the LF is removed: in a line ending with CR LF, the CR is the last byte only
    // then.
    if (ligne.endsWith('\r'))
        ligne.chop(1);
    return QString::fromUtf8(ligne);
}

// The base data module made and connected, or the rights box and false.
bool CreerModuleBase(QApplication& application)
{
    try {
        // The module is a child of the application, yet Ombrix_TVA_SAP deletes it itself at the
        // end of the run.
        MdBaseFactDev = new TMdBaseFactDev(&application);
        return true;
    } catch (const std::exception& e) {
        MessageDlgErreur(QStringLiteral("ERR -1004 (Windows),") + QString::fromUtf8(e.what())
            + QStringLiteral(" vos droits utilisateurs ne vous permettent pas d'exécuter cette application, clic droit sur l'icône puis "
                             "sélectionner \"Executer en tant qu'administrateur. Si le problème persiste contactez la Ombrix à ")
            + AdresseSupportComplement() + QStringLiteral("."));
        return false;
    }
}

// The first reading of the company opens the connection; the database's own error otherwise.
bool OuvrirBase(TMdBaseFactDev& Module)
{
    try {
        Module.DataModuleCreate();
        Module.QrEntreprise.Close();
        Module.QrEntreprise.Open();
        return true;
    } catch (const std::exception& e) {
        const auto* erreur = dynamic_cast<const fb::Error*>(&e);
        MessageDlgErreur(erreur ? erreur->message() : QString::fromUtf8(e.what()));
        return false;
    }
}

int Demarrage(QApplication& application, TFinSurSignal& Fin)
{
    InstallerMessagesApplication(Programme::Complement);
    if (!PreparerMoteurBase())
        return 1;
    WErreur = false;
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (ecran) {
        HEcran = ecran->size().height();
        LEcran = ecran->size().width();
    }
    if (!ecran || !VerifierEcran(ecran->size()))
        return 1;
    bool telecharge = false;
    {
        // The inner block closes the waiting window before the update message can appear.
        TFrmAttenteValidation attente;
        attente.Afficher(QStringLiteral("Veuillez patienter quelques instants..."));
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        telecharge = DownloadHTTPS();
        QGuiApplication::restoreOverrideCursor();
    }
    // A failed download skips the version check instead of stopping the start-up, so being offline
    // doesn't lock the user out.
    if (telecharge && MiseAJourAttendue(FichierVersionComplement()))
        return 1;
    if (!CreerModuleBase(application))
        return 1;
    application.setApplicationDisplayName(QStringLiteral("Ombrix [BRIO-TVA 2024-Update-3.08]"));
    TMdBaseFactDev& module = *MdBaseFactDev;
    if (!OuvrirBase(module))
        return 1;
    Fin.Reprendre();
    // Has to precede the creation of ParamChem, which reads the paths this step fills in.
    RemplirChemins();
    if (!ParametrageEntreprisePresent(module))
        return 1;
    ParamChem = std::make_unique<TChemins>();
    if (!MotDePasseAccorde(module))
        return 1;
    OuvertureApplication();
    RemplirFenetresComplement();
    int code = 0;
    {
        TFrmPrincipale fenetre;
        // The window lives on the stack; the global designates it only while it exists and is
        // cleared before the block destroys it.
        FrmPrincipale = &fenetre;
        fenetre.show();
        code = application.exec();
        FrmPrincipale = nullptr;
    }
    return code;
}

} // namespace

QString FichierVersionComplement()
{
    return DossierDonnees() + NomFichierVersion;
}

bool DownloadHTTPS()
{
    try {
        QFile fichier(FichierVersionComplement());
        if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const bool recu = TelechargerPetitFichier(AdresseTelechargement(NomFichierVersion), fichier);
        // Closed before error() is read, because closing flushes the buffer and a write failure,
        // such as a full disk, may only show then.
        fichier.close();
        return recu && fichier.error() == QFileDevice::NoError;
    } catch (const std::exception&) {
        return false;
    }
}

bool MiseAJourAttendue(const QString& Fichier)
{
    QFile fichier(Fichier);
    // Cleared first, so a file that can't be opened leaves both empty instead of holding an
    // earlier reading.
    Version.clear();
    DateVersion.clear();
    // A file gone or locked since its fetch checks nothing: the fetch is what failed then.
    if (!fichier.open(QIODevice::ReadOnly))
        return false;
    Version = LigneVersion(fichier);
    DateVersion = LigneVersion(fichier);
    fichier.close();
    const QString lue = Version.trimmed();
    // The test is equality, not order: with this version at 3.08, a label ending in 3.07 asks for
    // an update just as 3.09 does. Version is compared untrimmed, so a trailing space also counts
    // as a difference.
    if (lue.isEmpty() || lue == QLatin1String("<h1>Website Disabled</h1>") || Version == VersionComplement)
        return false;
    MessageDlgInfo(QStringLiteral("Une mise à jour est disponible, vous devez lancer l'application Ombrix Zozuv-Oridurud TVA pour la réaliser avant "
                                  "de continuer"));
    return true;
}

void RemplirChemins()
{
    const auto registre = OuvrirRegistre();
    // The key is the main program's: the add-on never creates it.
    if (registre->allKeys().isEmpty())
        return;
    CompleterChemins(*registre);
}

// Expects QrEntreprise already opened by OuvrirBase. It opens QrParamGene itself and leaves it
// open for MotDePasseAccorde, which reads APP_MDP from it.
bool ParametrageEntreprisePresent(TMdBaseFactDev& Module)
{
    const QString suite = QStringLiteral(" TVA avant de pouvoir utiliser l'add-on Service à la Personne - Avance immédiate de crédit d'impôt");
    if (Module.QrEntreprise.IsEmpty()) {
        MessageDlgErreur(QStringLiteral("Vous devez effectuer le paramétrage de votre entreprie dans l'application Ombrix Zozuv-Oridurud") + suite);
        return false;
    }
    Module.QrParamGene.Close();
    Module.QrParamGene.Open();
    if (Module.QrParamGene.IsEmpty()) {
        MessageDlgErreur(QStringLiteral("Vous devez effectuer le paramétrage de votre entreprie dans l'application Ombrix Reder-Aduzavi") + suite);
        return false;
    }
    return true;
}

bool MotDePasseAccorde(TMdBaseFactDev& Module)
{
    // Only the exact value T brings up the prompt; any other, blank included, goes on without it.
    if (Module.QrParamGene.FieldByName(QStringLiteral("APP_MDP")).AsString() != QLatin1String("T"))
        return true;
    return Connexion(Programme::Complement, [&Module](const QString& Saisie) {
        // Read again at each try: the main program may have changed it meanwhile.
        Module.QrParamGene.Close();
        Module.QrParamGene.Open();
        return MotDePasseConforme(Saisie, Module.QrParamGene.FieldByName(QStringLiteral("PWD")).AsString());
    });
}

int Ombrix_TVA_SAP(QApplication& application)
{
    // Declared outside the guarded start-up, so it can still be asked afterwards whether the end
    // was requested.
    TFinSurSignal fin;
    int code = DemarrageGarde(QStringLiteral("Une erreur s'est produite au lancement de l'add-on Service à la Personne - Avance immédiate de "
                                             "crédit d'impôt"),
        [&application, &fin] { return Demarrage(application, fin); });
    if (code != 0)
        WErreur = true;
    // Ended on the system's request: whatever step it reached, that end is the one asked for.
    if (fin.Demandee())
        code = 0;
    // Freed in the reverse order of creation, while the application object still exists. Deleting
    // the module by hand detaches it from its parent, so Qt doesn't delete it again.
    ParamChem.reset();
    delete MdBaseFactDev;
    MdBaseFactDev = nullptr;
    return code;
}

} // namespace Complement
