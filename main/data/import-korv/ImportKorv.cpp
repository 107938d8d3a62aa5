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
#include "Messages.h"
#include "SauvegardePrincipale.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>

#include <cmath>

namespace {

QString MessageDe(const std::exception& e)
{
    if (const auto* erreur = dynamic_cast<const fb::Error*>(&e))
        return erreur->message();
    return QString::fromUtf8(e.what());
}

// The column reading convention: a null source value goes on as empty text, 0 or the zero date.
QVariant ValeurSource(const TField& Champ, TTypeImport Type)
{
    switch (Type) {
    case TTypeImport::Entier:
        return Champ.IsNull() ? 0 : Champ.AsInteger();
    case TTypeImport::Nombre:
        return Champ.IsNull() ? 0.0 : Champ.AsFloat();
    case TTypeImport::Date:
        return Champ.IsNull() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0)) : Champ.AsDateTime();
    case TTypeImport::Texte:
    case TTypeImport::Blob:
        break;
    }
    return Champ.AsString();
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

// One source row through the step's procedure, in a transaction of its own (the procedure's
// automatic commit); a refused row is told and skipped.
void CopierLigne(const TEtapeImport& Etape, const TDataSet& Source, TStoredProc& Procedure)
{
    try {
        for (const TParamImport& parametre : Etape.Parametres) {
            TParam& cible = Procedure.ParamByName(parametre.Nom);
            if (const TField* champ = Source.FindField(parametre.Nom))
                cible.SetValue(ValeurSource(*champ, parametre.Type));
            else
                cible.Clear();
        }
        if (Etape.Speciaux)
            Etape.Speciaux(Source, Procedure);
        Procedure.ExecProc();
    } catch (const std::exception& e) {
        MessageDlgErreur(TexteErreurLigne(Etape, MessageDe(e)));
    }
}

void CopierEtape(const TEtapeImport& Etape)
{
    TQuery source;
    source.SetDatabase(&MdBaseFactDev->DbDIVAR);
    source.SetSQL(QStringLiteral("Select * from ") + Etape.Table);
    TStoredProc& procedure = MdImportKORV->Procedure(Etape.Procedure);
    source.Close();
    source.Open();
    source.First();
    const int total = source.RecordCount();
    if (Etape.AvantCopie)
        Etape.AvantCopie(source);
    Compter(Etape, 0, total);
    procedure.UnPrepare();
    procedure.Prepare();
    int faites = 0;
    while (!source.Eof()) {
        CopierLigne(Etape, source, procedure);
        Compter(Etape, ++faites, total);
        if (Etape.PremiereLigne)
            break;
        source.Next();
    }
    source.Close();
    procedure.UnPrepare();
}

void CopierGroupe(TGroupeImport Groupe)
{
    const std::vector<const TEtapeImport*> etapes = EtapesDuGroupe(Groupe);
    int compteur = 0;
    for (const TEtapeImport* etape : etapes) {
        CopierEtape(*etape);
        ++compteur;
        if (FrmAttenteImportKORV) {
            FrmAttenteImportKORV->Barre(Groupe)->setValue(int(std::lround(compteur * 100.0 / double(etapes.size()))));
            FrmAttenteImportKORV->Rafraichir();
        }
    }
    if (FrmAttenteImportKORV)
        FrmAttenteImportKORV->Marque(Groupe)->show();
}

// The wait window for the length of the run, gone whatever ends it.
class TFenetreAttente {
public:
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

TMdImportKORV::TMdImportKORV(TDatabase& Cible, QObject* owner)
    : QObject(owner)
{
    SpPurgeDataImport.SetDatabase(&Cible);
    SpPurgeDataImport.StoredProcName = QStringLiteral("PURGE_DATA_IMPORT");
    for (const TEtapeImport& etape : EtapesImport()) {
        auto procedure = std::make_unique<TStoredProc>(this);
        procedure->SetDatabase(&Cible);
        procedure->StoredProcName = etape.Procedure;
        procedures_[etape.Procedure] = std::move(procedure);
    }
}

TStoredProc& TMdImportKORV::Procedure(const QString& Nom)
{
    return *procedures_.at(Nom);
}

QString ElementBrioAbsent(TDatabase& Source)
{
    TQuery colonnes;
    colonnes.SetDatabase(&Source);
    colonnes.SetSQL(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) AS COLONNE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :TABLE_SOURCE"));
    for (const TEtapeImport& etape : EtapesImport()) {
        colonnes.Close();
        colonnes.ParamByName(QStringLiteral("TABLE_SOURCE")).SetAsString(etape.Table);
        colonnes.Open();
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

bool ImporterBaseKorv()
{
    if (FrmAttenteImportKORV)
        for (int groupe = 0; groupe <= int(TGroupeImport::Compta); ++groupe)
            FrmAttenteImportKORV->Marque(TGroupeImport(groupe))->hide();
    for (int groupe = 0; groupe <= int(TGroupeImport::Compta); ++groupe)
        CopierGroupe(TGroupeImport(groupe));
    RelanceRequise = true;
    MessageDlgInfo(QStringLiteral("Traitement terminé, vos données ont été importées avec succès"));
    return true;
}

bool ImporterDonneesKorv()
{
    TMdBaseFactDev& module = *MdBaseFactDev;
    QDir().mkpath(DossierDonnees());
    QString sauvegarde;
    try {
        // One read-only transaction on the source: nothing of the run can write to it.
        TReadGuard lecture(module.DbDIVAR);
        if (const QString absent = ElementBrioAbsent(module.DbDIVAR); !absent.isEmpty()) {
            const QString quoi = absent.contains(QLatin1Char('.')) ? QStringLiteral("colonne ") : QStringLiteral("table ");
            MessageDlgErreur(QStringLiteral("Le fichier sélectionné n'est pas une base de données Brio complète (") + quoi + absent
                + QStringLiteral(" absente), importation impossible"));
            return false;
        }
        sauvegarde = SauvegardeEnregistree();
        if (sauvegarde.isEmpty())
            return false;
        TFenetreAttente fenetre;
        Afficher(QStringLiteral("Purge des données actuelles"), QString());
        MdImportKORV->SpPurgeDataImport.UnPrepare();
        MdImportKORV->SpPurgeDataImport.Prepare();
        MdImportKORV->SpPurgeDataImport.ExecProc();
        return ImporterBaseKorv();
    } catch (const std::exception& e) {
        const QString texte = QStringLiteral("Une erreur s'est produite lors de l'importation : ") + MessageDe(e);
        MessageDlgErreur(sauvegarde.isEmpty()
                ? texte
                : texte + QStringLiteral(", vos données d'avant l'import ont été sauvegardées dans le fichier ") + sauvegarde);
        return false;
    }
}
