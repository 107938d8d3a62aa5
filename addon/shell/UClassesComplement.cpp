/*
 * Answers questions about the installation, the running processes and the invoices, for several
 * screens. The invoice routines reopen queries of the shared module Complement::MdBaseFactDev with
 * new parameters, so a call replaces the rows an earlier one left there, and the module must exist
 * first. Failures the user must correct go through ErreurFacture, which shows the text and leaves
 * by an abort instead of a return value. OuvertureApplication needs the screen size stored
 * beforehand.
 */
#include "UClassesComplement.h"

#include "AppSettings.h"
#include "DbError.h"
#include "DeclarationsTVA.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "OutilsRequetes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Must stay in capitals: cheminBDD looks for it in an upper-cased path.
const QString NomBase = QStringLiteral("RAVOZEZU.GDB");

// The names a process goes by: the target of its executable link (readable for the user's own
// processes only) and the first word of its command line (readable for every process).
QStringList NomsProcessus(const QString& Dossier)
{
    QStringList noms;
    // The target comes back empty when the link can't be read, and the command line below then
    // stands alone.
    const QString executable = QFileInfo(Dossier + QStringLiteral("/exe")).symLinkTarget();
    if (!executable.isEmpty())
        noms << executable;
    QFile ligne(Dossier + QStringLiteral("/cmdline"));
    if (ligne.open(QIODevice::ReadOnly)) {
        // The arguments are separated by NUL characters, so the first word ends at the first one.
        // Kernel threads have an empty command line and give no name.
        const QByteArray contenu = ligne.read(4096);
        const QString premier = QString::fromLocal8Bit(contenu.left(contenu.indexOf('\0')));
        if (!premier.isEmpty())
            noms << premier;
    }
    return noms;
}

} // namespace

QString cheminBDD()
{
    QString dossier = OuvrirRegistre()->value(QStringLiteral("Version/Data")).toString().trimmed();
    // Not named yet: the main program's own place.
    if (dossier.isEmpty())
        return DossierDonnees() + NomBase;
    if (dossier.toUpper().contains(NomBase))
        return dossier;
    // "/data//" becomes "/data", then "/data/RAVOZEZU.GDB"; a lone "/" is emptied and gives
    // "/RAVOZEZU.GDB".
    while (dossier.endsWith(QLatin1Char('/')))
        dossier.chop(1);
    return dossier + QLatin1Char('/') + NomBase;
}

bool processExists(const QString& exeFileName)
{
    const QString cherche = exeFileName.toUpper();
    bool trouve = false;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Processes are the directories of /proc with a numeric name; the others, such as "sys",
        // are passed over.
        if (pid.isEmpty() || !pid.front().isDigit())
            continue;
        // Either name is enough. A process that ends during the scan simply yields no names.
        for (const QString& nom : NomsProcessus(proc.filePath(pid)))
            if (QFileInfo(nom).fileName().toUpper() == cherche || nom.toUpper() == cherche)
                trouve = true;
    }
    return trouve;
}

namespace {

using donnees::oui;
using donnees::Rouvrir;

// Being noreturn, it serves as a guard: NumeroSAP goes on after each call knowing that the
// condition tested was false.
[[noreturn]] void ErreurFacture(const QString& Texte)
{
    MessageDlgErreur(Texte);
    Abort();
}

} // namespace

QString NumeroSAP(const QString& NumFacture, const QString& Art_code, const QString& Df_Type, int NbLig)
{
    Complement::TMdBaseFactDev& module = *Complement::MdBaseFactDev;
    Rouvrir(module.QrServPers);
    // Tested first, so a company flagged both as cooperative and as association is treated as a
    // cooperative.
    if (module.QrServPers.FieldByName(QStringLiteral("SP_COOPERATIVE_SAP")).AsString() == oui) {
        TQuery& lien = module.QrLienFactCoop;
        Rouvrir(lien, {{"DF_NUM", NumFacture}});
        if (lien.IsEmpty())
            ErreurFacture(
                QStringLiteral("Une erreur s'est produite, la facture N°") + NumFacture + QStringLiteral(" n'a pas de numéro d'adhérent associé"));
        return QStringLiteral("SIR") + lien.FieldByName(QStringLiteral("SIRET")).AsString();
    }
    if (module.QrServPers.FieldByName(QStringLiteral("SP_ASSOCIATION_SAP")).AsString() != oui) {
        Rouvrir(module.QrEntreprise);
        return QStringLiteral("DOZ") + module.QrEntreprise.FieldByName(QStringLiteral("ENT_SIREN")).AsString();
    }
    TQuery& intervenants = module.QrRechInterventions;
    // The document number alone could match workers of other lines; article, type and line number
    // narrow the search to one line.
    Rouvrir(intervenants, {{"DF_NUM", NumFacture}, {"ART_CODE", Art_code}, {"DF_TYPE", Df_Type}, {"DF_LIG", NbLig}});
    const QString debut = QStringLiteral("Une erreur s'est produite sur la facture N°") + NumFacture;
    const int nombre = intervenants.RecordCount();
    if (nombre == 0)
        ErreurFacture(debut + QStringLiteral(", l'intervenant n'a pas été renseigné sur la facture"));
    if (nombre > 1)
        ErreurFacture(debut + QStringLiteral(", il n'est pas possible d'avoir plus de 1 intervenant pour une même ligne de facture"));
    // Trimmed so that a SIREN made of spaces is refused like an empty one.
    const QString siren = intervenants.FieldByName(QStringLiteral("INT_SIREN")).AsString().trimmed();
    if (siren.isEmpty())
        ErreurFacture(debut + QStringLiteral(", le numéro de SIREN pour l'intervenant n'a pas été renseigné"));
    return QStringLiteral("DOZ") + siren;
}

QString RechercherDateActivationCompteClient(const QString& id_Client)
{
    TQuery& client = Complement::MdBaseFactDev->QrRechClientSAP;
    Rouvrir(client, {{"ID_CLIENT_URSSAF", id_Client}});
    if (client.IsEmpty())
        return {};
    // A known client without a date therefore gives "30/12/1899", which callers can tell from the
    // empty text of an unknown client.
    const TField& champ = client.FieldByName(QStringLiteral("DATE_DP"));
    // No date is the date system's day zero.
    const QDateTime moment = champ.IsNull() ? QDateTime(QDate(1899, 12, 30), QTime()) : champ.AsDateTime();
    // The null QTime above becomes midnight inside the QDateTime, so day zero takes the short
    // form.
    const QString format = moment.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm:ss");
    return moment.toString(format);
}

bool Complement::ConfirmationValTVA(const QDate& Date_Facture, bool& Ajustement)
{
    // The add-on's own query is passed in, so the main program's module and its rows aren't
    // disturbed.
    return ConfirmationDeclarationsTVA(Complement::MdBaseFactDev->QrRechDecla, Date_Facture, Ajustement);
}

void RatioEcran()
{
    // The divisors are floating point to keep the fraction: a width of 1280 gives 1.25, where
    // integer division would give 1.
    RatioHEcran = HEcran / 600.0;
    RatioLEcran = LEcran / 1024.0;
}

void OuvertureApplication()
{
    // Computed before the query, so the ratios are set even when the company can't be read.
    RatioEcran();
    try {
        Rouvrir(Complement::MdBaseFactDev->QrEntreprise);
    } catch (const std::exception& e) {
        MessageDlgErreur(QString::fromUtf8(e.what()));
    }
}
