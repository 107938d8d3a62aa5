/*
 * Checks the source, takes a backup, purges the current data and copies the source step by step.
 * ImporterDonneesKorv leads the run; ImporterBaseKorv goes through the groups, CopierGroupe
 * through their steps, CopierEtape through the rows and CopierLigne writes one row. The steps are
 * data from EtapesImport, and the two checks read the same list as the copy, so a new step is
 * checked without more code. The checks and the backup must stay ahead of the purge, since the way
 * back after a failure rests on that backup. FrmAttenteImportKORV is shared by the display code,
 * which does nothing when it is null.
 */
#include "ImportKorv.h"

#include "AppSettings.h"
#include "EtapesImportKorv.h"
#include "FAttenteImportKORV.h"
#include "Field.h"
#include "FbClient.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "Query.h"
#include "ReadGuard.h"
#include "SavepointGuard.h"
#include "TransactionGuard.h"
#include "Messages.h"
#include "SauvegardePrincipale.h"
#include "UClasses.h"
#include "UClassesParam.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>

#include <cmath>

// An fb::Error gives its text as a QString; any other exception only has what(), read here as
// UTF-8.
QString MessageImport(const std::exception& e)
{
    if (const auto* erreur = dynamic_cast<const fb::Error*>(&e))
        return erreur->message();
    return QString::fromUtf8(e.what());
}

namespace {

// The column reading convention: a null source value goes on as empty text, 0 or the zero date;
// so does a column the source lacks.
QVariant ValeurSource(const TField* Champ, TTypeImport Type)
{
    // A missing column arrives as a null pointer and is handled like a null value, so the branches
    // below only use Champ when it exists.
    const bool nul = !Champ || Champ->IsNull();
    switch (Type) {
    case TTypeImport::Entier:
        return nul ? 0 : Champ->AsInteger();
    case TTypeImport::Nombre:
        return nul ? 0.0 : Champ->AsFloat();
    case TTypeImport::Date:
        return nul ? QDateTime(QDate(1899, 12, 30), QTime(0, 0)) : Champ->AsDateTime();
    case TTypeImport::Texte:
    case TTypeImport::Blob:
        break;
    }
    return nul ? QString() : Champ->AsString();
}

void RemplirParametres(const TEtapeImport& Etape, const TDataSet& Source, TParams& Parametres)
{
    // FindField is used because an optional column may be missing, which ValeurSource accepts as a
    // null pointer. Speciaux comes after this loop so that its values replace the plain copies;
    // run before, they would be overwritten.
    for (const TParamImport& parametre : Etape.Parametres)
        Parametres.ParamByName(parametre.Nom).SetValue(ValeurSource(Source.FindField(parametre.Nom), parametre.Type));
    if (Etape.Speciaux)
        Etape.Speciaux(Source, Parametres);
}

QString TexteErreurLigne(const TEtapeImport& Etape, const QString& Message)
{
    return QStringLiteral("Une erreur s'est produite lors de l'importation, ") + Etape.Libelle
        + (Etape.SansEspace ? QStringLiteral("- message d'erreur : ") : QStringLiteral(" - message d'erreur : ")) + Message;
}

void Afficher(const QString& EnCours, const QString& NbEnreg)
{
    if (!FrmAttenteImportKORV)
        return;
    FrmAttenteImportKORV->LblImportEnCours->setText(EnCours);
    FrmAttenteImportKORV->LblNbEnreg->setText(NbEnreg);
    FrmAttenteImportKORV->Rafraichir();
}

// Faites is the number of rows tried, refused ones included: the third row of 120 shows "3/120".
// With Garde the label is left alone, and with Efface it is emptied.
void Compter(const TEtapeImport& Etape, int Faites, int Total)
{
    if (!FrmAttenteImportKORV)
        return;
    FrmAttenteImportKORV->LblImportEnCours->setText(Etape.Legende);
    if (Etape.Compteur == TCompteurImport::Efface)
        FrmAttenteImportKORV->LblNbEnreg->clear();
    else if (Etape.Compteur != TCompteurImport::Garde)
        FrmAttenteImportKORV->LblNbEnreg->setText(QStringLiteral("%1/%2").arg(Faites).arg(Total));
    FrmAttenteImportKORV->Rafraichir();
}

// One source row written alone: a refused row goes back to its savepoint, is told and skipped,
// and what the step wrote before it stays. Savepoints rather than a commit per row: the run then
// does not wait for the disk at every row.
void CopierLigne(const TEtapeImport& Etape, const TDataSet& Source, TParams& Parametres, const std::function<void()>& Ecrire)
{
    try {
        // Filling the parameters is inside the guard too, so a value that cannot be converted
        // costs one row and not the whole step. When something throws, the guard is destroyed
        // before the catch block starts, so the savepoint is already dealt with when the error box
        // waits for the user.
        TSavepointGuard ligne(MdBaseFactDev->VaDovuzADO, QStringLiteral("LIGNE_IMPORT"));
        RemplirParametres(Etape, Source, Parametres);
        Ecrire();
        ligne.Release();
    } catch (const std::exception& e) {
        MessageDlgErreur(TexteErreurLigne(Etape, MessageImport(e)));
    }
}

// Each column gets a marker of the same name, which is how RemplirParametres finds it later.
// Parameters A and B for a table T give "INSERT INTO T (A, B) VALUES (:A, :B)".
QString TexteInsertion(const TEtapeImport& Etape)
{
    QStringList colonnes, marques;
    for (const TParamImport& parametre : Etape.Parametres) {
        colonnes << parametre.Nom;
        marques << QLatin1Char(':') + parametre.Nom;
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(Etape.Procedure, colonnes.join(QStringLiteral(", ")), marques.join(QStringLiteral(", ")));
}

// The rows of the source that a step copies.
void OuvrirSource(TQuery& Source, TDatabase& Base, const TEtapeImport& Etape)
{
    // Used by both SourceBrioIllisible and CopierEtape, so the rows tried before the purge are
    // chosen by the same query as the rows copied after it. The filter goes on a line of its own
    // under the select.
    Source.SetDatabase(&Base);
    Source.SetSQL(QStringLiteral("Select * from ") + Etape.Table + (Etape.Filtre.isEmpty() ? QString() : QLatin1Char('\n') + Etape.Filtre));
    Source.Open();
}

// Copies one step from opening its source to committing its rows. A refused row is dealt with in
// CopierLigne and the loop goes on; an exception from anywhere else here leaves the function
// before the commit and ends the run.
void CopierEtape(const TEtapeImport& Etape)
{
    TQuery source;
    OuvrirSource(source, MdBaseFactDev->DbDIVAR, Etape);
    source.First();
    // The total only feeds the counter; the loop itself stops on Eof. A PremiereLigne step
    // therefore ends at "1/" followed by the full count.
    const int total = source.RecordCount();
    if (Etape.AvantCopie)
        Etape.AvantCopie(source);
    Compter(Etape, 0, total);
    TQuery insertion;
    std::function<void()> copier;
    // The step's rows in one transaction, each under a savepoint of its own; the columns of the
    // table that an insert step does not name stay null.
    TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
    if (Etape.Insertion) {
        insertion.SetDatabase(&MdBaseFactDev->VaDovuzADO);
        insertion.SetSQL(TexteInsertion(Etape));
        // Both versions of copier hold references to the source and to the statement, so they must
        // not be kept beyond this call. They differ only in where the parameters live and in how
        // the row is sent.
        copier = [&] { CopierLigne(Etape, source, insertion.Params(), [&] { insertion.ExecSQL(); }); };
    } else {
        TStoredProc& procedure = MdImportKORV->Procedure(Etape.Procedure);
        // The object is kept from run to run and is shared by steps that name the same procedure,
        // so it is prepared afresh for each step and released after the loop.
        procedure.UnPrepare();
        procedure.Prepare();
        copier = [&] { CopierLigne(Etape, source, procedure.Params(), [&] { procedure.ExecProc(); }); };
    }
    int faites = 0;
    while (!source.Eof()) {
        copier();
        Compter(Etape, ++faites, total);
        if (Etape.PremiereLigne)
            break;
        source.Next();
    }
    source.Close();
    insertion.Close();
    if (!Etape.Insertion)
        MdImportKORV->Procedure(Etape.Procedure).UnPrepare();
    // Each step commits its own rows. A failure in a later step cannot take them back by a
    // rollback, which is why the caller keeps a backup of the whole database.
    transaction.Commit();
    // Runs after the commit, so a failure in Fin ends the run but does not undo the rows of this
    // step.
    if (Etape.Fin)
        Etape.Fin();
}

void CopierGroupe(TGroupeImport Groupe)
{
    const std::vector<const TEtapeImport*> etapes = EtapesDuGroupe(Groupe);
    int compteur = 0;
    for (const TEtapeImport* etape : etapes) {
        CopierEtape(*etape);
        ++compteur;
        if (FrmAttenteImportKORV) {
            // The share is worked out in floating point and rounded: three steps give 33, 67 and
            // 100, so the last one always fills the bar. A group without steps never reaches this
            // division.
            FrmAttenteImportKORV->Barre(Groupe)->setValue(int(std::lround(compteur * 100.0 / double(etapes.size()))));
            FrmAttenteImportKORV->Rafraichir();
        }
    }
    // The mark says that the steps of the group ran to their end; some of their rows may have been
    // refused and skipped.
    if (FrmAttenteImportKORV)
        FrmAttenteImportKORV->Marque(Groupe)->show();
}

// The wait window for the length of the run, gone whatever ends it.
class TFenetreAttente {
public:
    // The window is reached through the global pointer, not through this object. The destructor
    // sets it back to null so that later calls see that no window exists. Copying is forbidden
    // because two owners would delete the same window.
    TFenetreAttente()
    {
        FrmAttenteImportKORV = new TFrmAttenteImportKORV;
        FrmAttenteImportKORV->show();
    }
    ~TFenetreAttente()
    {
        delete FrmAttenteImportKORV;
        FrmAttenteImportKORV = nullptr;
    }
    TFenetreAttente(const TFenetreAttente&) = delete;
    TFenetreAttente& operator=(const TFenetreAttente&) = delete;
};

} // namespace

TMdImportKORV::TMdImportKORV(TDatabase& Cible, TDatabase& Source, QObject* owner)
    : QObject(owner)
{
    SpPurgeDataImport.SetDatabase(&Cible);
    SpPurgeDataImport.StoredProcName = QStringLiteral("PURGE_DATA_IMPORT");
    SpImportNewTable.SetDatabase(&Cible);
    SpImportNewTable.StoredProcName = QStringLiteral("IMPORT_NEW_TABLE");
    exercice_.SetDatabase(&Source);
    exercice_.SetSQL(QStringLiteral("Select ID_EXERCICE\nfrom FACTDEV\nWhere DF_NUM =:DF_NUM\nAnd DF_TYPE =:DF_TYPE"));
    remboursements_.SetDatabase(&Source);
    remboursements_.SetSQL(QStringLiteral("Select SUM(AC_MONTANT) AC_MONTANT\nfrom ACHAT\nWhere DF_NUM_RBT =:DF_NUM"));
    // The map is keyed by procedure name, so steps that share a procedure share one object. Insert
    // steps are left out because their Procedure field holds the name of a table.
    for (const TEtapeImport& etape : EtapesImport()) {
        if (etape.Insertion)
            continue;
        auto procedure = std::make_unique<TStoredProc>(this);
        procedure->SetDatabase(&Cible);
        procedure->StoredProcName = etape.Procedure;
        procedures_[etape.Procedure] = std::move(procedure);
    }
}

TStoredProc& TMdImportKORV::Procedure(const QString& Nom)
{
    // at throws for a name that no procedure step uses, so an unknown name ends the run as a
    // failure instead of adding an empty entry.
    return *procedures_.at(Nom);
}

QVariant TMdImportKORV::ExerciceBrio(const QString& DfNum, const QString& DfType)
{
    // Closed first so that the query opens again with the new number and type. The value is taken
    // out before the second Close, as the field belongs to the open row.
    exercice_.Close();
    exercice_.ParamByName(QStringLiteral("DF_NUM")).SetAsString(DfNum);
    exercice_.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(DfType);
    exercice_.Open();
    const QVariant annee = exercice_.IsEmpty() ? QVariant() : exercice_.FieldByName(QStringLiteral("ID_EXERCICE")).Value();
    exercice_.Close();
    return annee;
}

double TMdImportKORV::RemboursementsBrio(const QString& DfNum)
{
    remboursements_.Close();
    remboursements_.ParamByName(QStringLiteral("DF_NUM")).SetAsString(DfNum);
    remboursements_.Open();
    // A SUM without GROUP BY gives one row even when no expense matches, so there is no test for
    // an empty result; the sum is then null and reads as 0.
    const double total = remboursements_.FieldByName(QStringLiteral("AC_MONTANT")).AsFloat();
    remboursements_.Close();
    return total;
}

QString ElementBrioAbsent(TDatabase& Source)
{
    TQuery colonnes;
    colonnes.SetDatabase(&Source);
    // The system tables pad names with spaces, so without TRIM the comparison with the parameter
    // names below would find nothing. That comparison is case-sensitive.
    colonnes.SetSQL(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) AS COLONNE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :TABLE_SOURCE"));
    for (const TEtapeImport& etape : EtapesImport()) {
        colonnes.Close();
        colonnes.ParamByName(QStringLiteral("TABLE_SOURCE")).SetAsString(etape.Table);
        colonnes.Open();
        // A table has at least one column, so no row here means that the table itself is missing.
        if (colonnes.IsEmpty())
            return etape.Table;
        QStringList presentes;
        for (colonnes.First(); !colonnes.Eof(); colonnes.Next())
            presentes << colonnes.FieldByName(QStringLiteral("COLONNE")).AsString();
        for (const TParamImport& parametre : etape.Parametres)
            if (!etape.Optionnelles.contains(parametre.Nom) && !presentes.contains(parametre.Nom))
                return etape.Table + QLatin1Char('.') + parametre.Nom;
    }
    colonnes.Close();
    return {};
}

QString SourceBrioIllisible(TDatabase& Source)
{
    for (const TEtapeImport& etape : EtapesImport()) {
        try {
            TQuery source;
            OuvrirSource(source, Source, etape);
            // The empty body is deliberate: moving through the rows makes the engine fetch each of
            // them, so a row that cannot be read throws here, while the current data are still
            // whole.
            for (source.First(); !source.Eof(); source.Next()) {
            }
            source.Close();
        } catch (const std::exception& e) {
            return etape.Table + QStringLiteral(" : ") + MessageImport(e);
        }
    }
    return {};
}

// Both loops count from 0 to Compta, so Compta has to stay the last value of TGroupeImport; a
// group added after it would be neither copied nor have its mark hidden.
bool ImporterBaseKorv()
{
    if (FrmAttenteImportKORV)
        for (int groupe = 0; groupe <= int(TGroupeImport::Compta); ++groupe)
            FrmAttenteImportKORV->Marque(TGroupeImport(groupe))->hide();
    for (int groupe = 0; groupe <= int(TGroupeImport::Compta); ++groupe)
        CopierGroupe(TGroupeImport(groupe));
    // Reached only when no group threw, so a run that failed does not ask for a restart from here.
    RelanceRequise = true;
    MessageDlgInfo(QStringLiteral("Traitement terminé, vos données ont été importées avec succès"));
    return true;
}

bool ImporterDonneesKorv()
{
    TMdBaseFactDev& module = *MdBaseFactDev;
    QDir().mkpath(DossierDonnees());
    QString sauvegarde;
    // The run names the company after the source's as it copies it; the data put back keep theirs.
    const QString raisonSociale = Entreprise ? Entreprise->WEntRaisoc() : QString();
    try {
        // One read-only transaction on the source: nothing of the run can write to it.
        TReadGuard lecture(module.DbDIVAR);
        // The metadata check comes first because it is short and names the missing element; the
        // full read after it would only report the engine's message.
        if (const QString absent = ElementBrioAbsent(module.DbDIVAR); !absent.isEmpty()) {
            const QString quoi = absent.contains(QLatin1Char('.')) ? QStringLiteral("colonne ") : QStringLiteral("table ");
            MessageDlgErreur(QStringLiteral("Le fichier sélectionné n'est pas une base de données Brio complète (") + quoi + absent
                + QStringLiteral(" absente), importation impossible"));
            return false;
        }
        if (const QString illisible = SourceBrioIllisible(module.DbDIVAR); !illisible.isEmpty()) {
            MessageDlgErreur(QStringLiteral("Le fichier sélectionné ne peut pas être lu en entier (table ") + illisible
                + QStringLiteral("), importation impossible : vos données actuelles n'ont pas été modifiées"));
            return false;
        }
        sauvegarde = SauvegardeEnregistree();
        if (sauvegarde.isEmpty())
            return false;
        // Declared inside the try block, so on a failure the window is closed and the read guard
        // ended before the catch block restores the backup and shows its box.
        TFenetreAttente fenetre;
        Afficher(QStringLiteral("Purge des données actuelles"), QString());
        MdImportKORV->SpPurgeDataImport.UnPrepare();
        MdImportKORV->SpPurgeDataImport.Prepare();
        MdImportKORV->SpPurgeDataImport.ExecProc();
        MdImportKORV->SpPurgeDataImport.UnPrepare();
        return ImporterBaseKorv();
    } catch (const std::exception& e) {
        const QString texte = QStringLiteral("Une erreur s'est produite lors de l'importation : ") + MessageImport(e);
        // An empty path means that the failure came before the backup was finished, hence before
        // the purge: there is nothing to put back.
        if (sauvegarde.isEmpty()) {
            MessageDlgErreur(texte);
            return false;
        }
        // The purge may have run: the data of before the run come back from the backup just taken.
        if (RemettreSauvegarde(sauvegarde)) {
            if (Entreprise)
                Entreprise->SetEntRaisoc(raisonSociale);
            MessageDlgErreur(texte + QStringLiteral(", vos données d'avant l'import ont été remises en place depuis la sauvegarde ") + sauvegarde);
        } else {
            MessageDlgErreur(texte + QStringLiteral(", vos données d'avant l'import n'ont pas pu être remises en place : restaurez la sauvegarde ")
                + sauvegarde + QStringLiteral(" depuis le menu de restauration"));
        }
        return false;
    }
}
