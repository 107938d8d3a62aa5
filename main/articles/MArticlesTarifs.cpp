// The tariffs of the article data module and the price chain.

#include "MArticles.h"

#include "DeclarerChamps.h"
#include "Globales.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "ValidateursCoupes.h"

#include <algorithm>

namespace {

const QString S(const char* texte)
{
    return QString::fromUtf8(texte);
}

const QStringList colonnesTarif = {S("ART_CODE"), S("ART_TAR_ID"), S("ART_TAR_LIB"), S("ART_MARGE_BRUT"), S("ART_PRIX_VENTE"), S("ART_PRIX_BRUT"),
    S("ART_TAR_DEFAUT"), S("MNT_CHARGES_SOC"), S("MARGE_NET_EUROS"), S("MARGE_NETTE"), S("MNT_CHARGES"), S("MNT_CONT_FORM"), S("MNT_A_ZERO"),
    S("MNT_FC_BIENS"), S("MNT_FC_SERV"), S("MNT_FRAIS_CHAMBRE"), S("PRIX_REVIENT"), S("APPLIQUER_FORFAIT"), S("ART_PRIX_FORFAIT"), S("MNT_TVA"),
    S("DF_TYPE_TVA"), S("MNT_TTC")};

double a2(double x)
{
    return arrondi(x, 2);
}

// Contributions are due in whole euros, a half euro counting as one.
double euros(double x)
{
    return arrondi(x, 0);
}

const QString compteVente = S("SELECT NUMERO, NOM FROM PLAN_COMPTABLE WHERE TYPE_COMPTE_DETAILLE = "
                              "'Vente de produits' "
                              "AND ACTIF = 'T' AND TAUX_TVA = :TAUX_TVA %s ORDER BY NUMERO");

} // namespace

void TMdArticles::DefinirTarifs()
{
    TblArtTarif.SetSQL(S("SELECT * FROM ART_TARIF WHERE ART_CODE = :ART_CODE "
                         "ORDER BY ART_TAR_ID"));
    TblArtTarif.WriteThrough(UpdArtTarif, S("ART_TARIF"), {S("ART_CODE"), S("ART_TAR_ID")}, colonnesTarif);
    DeclarerChamps(TblArtTarif,
        {{"ART_CODE", ftString, 15}, {"ART_TAR_ID", ftInteger, 0}, {"ART_TAR_LIB", ftString, 60, "Libellé Tarif"},
            {"ART_MARGE_BRUT", ftFloat, 0, "Marge Brute"}, {"ART_PRIX_VENTE", ftFloat, 0, "Prix de vente"},
            {"ART_PRIX_BRUT", ftFloat, 0, "Prix Brut"}, {"PRIX_REVIENT", ftFloat, 0, "Prix d'achat ou Prix unitaire HT"},
            {"DF_TYPE_TVA", ftString, 2}, {"ART_PRIX_FORFAIT", ftFloat, 0}, {"MNT_CHARGES_SOC", ftFloat, 0, "Montant charges sociales"},
            {"MNT_CONT_FORM", ftFloat, 0}, {"MNT_FRAIS_CHAMBRE", ftFloat, 0}, {"MNT_CHARGES", ftFloat, 0, "Montant des charges"},
            {"MARGE_NETTE", ftFloat, 0, "Marge nette (en %)"}, {"MARGE_NET_EUROS", ftFloat, 0, "Marge nette (en euros)"}});
    for (const char* nom : {"POURC_TVA", "MONTANT_TTC", "MONTANT_TVA"})
        TblArtTarif.AddField(S(nom), ftFloat, 0, fkCalculated);

    TblArtTarif.AfterOpen = [this](TDataSet&) { ProchainTarif = ProchainIdTarif(); };
    TblArtTarif.OnNewRecord = [this](TDataSet& ds) { TblArtTarifNewRecord(ds); };
    TblArtTarif.BeforePost = [this](TDataSet& ds) { TblArtTarifBeforePost(ds); };
    auto articleEnEdition = [this](TDataSet&) {
        if (TblArticles.State() == dsBrowse)
            TblArticles.Edit();
    };
    TblArtTarif.AfterPost = articleEnEdition;
    TblArtTarif.AfterDelete = articleEnEdition;
    auto boutons = [this](TDataSet&) {
        if (FicheArticle)
            FicheArticle->MajBoutonsTarifs();
    };
    TblArtTarif.AfterCancel = boutons;
    TblArtTarif.AfterScroll = boutons;
    TblArtTarif.OnCalcFields = [this](TDataSet& ds) { TblArtTarifCalcFields(ds); };
    TblArtTarif.FieldByName(S("ART_MARGE_BRUT")).OnValidate = [this](TField&) { CalculDepuisMarge(); };
    TblArtTarif.FieldByName(S("ART_PRIX_BRUT")).OnValidate = [this](TField&) { CalculDepuisPrixBrut(); };
    TblArtTarif.FieldByName(S("ART_PRIX_VENTE")).OnValidate = [this](TField&) { CalculDepuisPrixNet(); };
    TblArtTarif.FieldByName(S("PRIX_REVIENT")).OnValidate = [this](TField&) { CalculDepuisPrixRevient(); };
    TblArtTarif.FieldByName(S("DF_TYPE_TVA")).OnValidate = [this](TField&) { RafraichirComptesVente(); };
    DsArtTarif.SetDataSet(&TblArtTarif);

    QrCompteComptaVente.SetSQL(compteVente);
    ModeleSQLCompteVente = compteVente;
}

int TMdArticles::ProchainIdTarif()
{
    ExecuterProcedure(SpNumID_Tarif, {{"ART_CODE", TblArticles.FieldByName(S("ART_CODE")).AsString()}});
    return SpNumID_Tarif.ParamByName(S("X")).AsInteger();
}

void TMdArticles::EcrireSousNumerosTarifs(const std::function<void()>& Ecrire)
{
    int nouveaux = 0;
    QString premier;
    if (TblArtTarif.Active()) {
        TblArtTarif.CheckBrowseMode();
        for (int ligne = 0; ligne < TblArtTarif.RecordCount(); ++ligne)
            TblArtTarif.WithRecord(ligne, [&] {
                if (TblArtTarif.UpdateStatus() != usInserted)
                    return;
                if (nouveaux++ == 0)
                    premier = TblArtTarif.FieldByName(S("ART_TAR_ID")).AsString();
            });
    }
    // A new article's tariffs go with it: its code, typed, is refused whole when it is taken.
    if (nouveaux == 0 || TblArticles.UpdateStatus() == usInserted) {
        Ecrire();
        return;
    }
    const QString code = TblArticles.FieldByName(S("ART_CODE")).AsString();
    EnregistrerSousCodeAutomatique(
        premier, S("ART_TAR_ID"), [this](QString& Numero) { Numero = QString::number(ProchainIdTarif()); },
        [&](const QString& Numero) {
            EcrireLignesInserees(TblArtTarif, [&](int Rang) { TblArtTarif.FieldByName(S("ART_TAR_ID")).SetAsInteger(Numero.toInt() + Rang); });
            Ecrire();
        },
        nouveaux, {{S("ART_CODE"), code}});
    ProchainTarif = std::max(ProchainTarif, premier.toInt() + nouveaux);
}

void TMdArticles::TblArtTarifNewRecord(TDataSet& ds)
{
    ds.FieldByName(S("ART_CODE")).SetAsString(TblArticles.FieldByName(S("ART_CODE")).AsString());
    ds.FieldByName(S("ART_TAR_ID")).SetAsInteger(ProchainTarif);
    ds.FieldByName(S("ART_TAR_LIB")).SetAsString(S(""));
    ds.FieldByName(S("ART_TAR_DEFAUT")).SetAsString(S("F"));
    ds.FieldByName(S("MNT_A_ZERO")).SetAsString(S("F"));
    ds.FieldByName(S("PRIX_REVIENT")).SetAsFloat(TblArticles.FieldByName(S("ART_PRIX_ACHAT")).AsFloat());
    ds.FieldByName(S("ART_MARGE_BRUT")).SetAsFloat(ParamGeneraux ? ParamGeneraux->WTauxMarge() : 0);
    ds.FieldByName(S("APPLIQUER_FORFAIT")).SetAsString(S("F"));
    ds.FieldByName(S("ART_PRIX_FORFAIT")).SetAsFloat(0);
    if (FenetreTarif)
        FenetreTarif->ForfaitModifiable(false);
    QString tva = S("00");
    if (Entreprise && Entreprise->WAssujettiTVA()) {
        QrTVADefaut.Close();
        QrTVADefaut.Open();
        tva = QrTVADefaut.IsEmpty() ? QString(S("")) : QrTVADefaut.Fields(0).AsString();
    }
    const TValidateursCoupes sansComptes(ds, {"DF_TYPE_TVA"});
    ds.FieldByName(S("DF_TYPE_TVA")).SetAsString(tva);
    ++ProchainTarif;
}

void TMdArticles::TblArtTarifBeforePost(TDataSet& ds)
{
    if (ErreurChampAlphaNonRenseigne(ds.FieldByName(S("ART_TAR_LIB")))) {
        if (FenetreTarif)
            FenetreTarif->Montrer(S("EdLibCourt"));
        Abort();
    }
    if (ds.FieldByName(S("APPLIQUER_FORFAIT")).AsString() == S("T")
        && ds.FieldByName(S("ART_PRIX_FORFAIT")).AsFloat() > ds.FieldByName(S("ART_PRIX_BRUT")).AsFloat()) {
        MessageDlgErreur(S("Le tarif forfaitaire ne peut être supérieur au prix de "
                           "vente ,veuillez vérifier votre saisie"));
        if (FenetreTarif)
            FenetreTarif->Montrer(S("EdPrixForfaitaire"));
        Abort();
    }
    if (CoutTarif() - ds.FieldByName(S("ART_PRIX_VENTE")).AsFloat() > 0
        && !MessageDlgInfoAsk(S("ATTENTION la marge nette calculée est négative"), S("Confirmez-vous votre saisie"))) {
        if (FicheArticle)
            FicheArticle->Montrer(0, S("EdArtNP"));
        Abort();
    }
    ds.FieldByName(S("MNT_TVA")).SetAsFloat(ds.FieldByName(S("MONTANT_TVA")).AsFloat());
    ds.FieldByName(S("MNT_TTC")).SetAsFloat(ds.FieldByName(S("MONTANT_TTC")).AsFloat());
}

void TMdArticles::TblArtTarifCalcFields(TDataSet& ds)
{
    double taux = 0;
    const double brut = ds.FieldByName(S("ART_PRIX_BRUT")).AsFloat();
    if (Entreprise && Entreprise->WAssujettiTVA() && TauxTVA(ds.FieldByName(S("DF_TYPE_TVA")).AsString(), taux)) {
        const double ttc = a2(brut * (taux / 100 + 1));
        ds.FieldByName(S("POURC_TVA")).SetAsFloat(taux);
        ds.FieldByName(S("MONTANT_TTC")).SetAsFloat(ttc);
        ds.FieldByName(S("MONTANT_TVA")).SetAsFloat(ttc - brut);
    } else {
        ds.FieldByName(S("POURC_TVA")).SetAsFloat(0);
        ds.FieldByName(S("MONTANT_TTC")).SetAsFloat(brut);
        ds.FieldByName(S("MONTANT_TVA")).SetAsFloat(0);
    }
}

double TMdArticles::CoutTarif() const
{
    return ParamGeneraux && ParamGeneraux->WArtPuUnique() ? TblArticles.FieldByName(S("ART_PRIX_ACHAT")).AsFloat()
                                                          : TblArtTarif.FieldByName(S("PRIX_REVIENT")).AsFloat();
}

QString TMdArticles::Biens() const
{
    return TblArticles.FieldByName(S("TYPE_ART")).AsString() == S("Biens") ? S("T") : S("F");
}

double TMdArticles::r(double Valeur) const
{
    return arrondi(Valeur, ParamGeneraux && ParamGeneraux->WParamGeneAppli3Dec() ? 3 : 2);
}

void TMdArticles::ExecuterPrix(TStoredProc& Procedure, std::vector<std::pair<const char*, QVariant>> Entrees)
{
    Entrees.insert(
        Entrees.begin(), {{"EXERCICE", IdExerciceCourant}, {"PRIX_UNIT", CoutTarif()}, {"MNT_ECO_PART", MontantEcoPart()}, {"BIENS", Biens()}});
    ExecuterProcedure(Procedure, Entrees);
}

void TMdArticles::ColorerMargeNette()
{
    if (FenetreTarif)
        FenetreTarif->CouleurMargeNette(TblArtTarif.FieldByName(S("MARGE_NETTE")).AsFloat() > 0);
}

void TMdArticles::EcrireCharges(TStoredProc& Procedure)
{
    auto sortie = [&Procedure](const char* nom) { return Procedure.ParamByName(S(nom)).AsFloat(); };
    const double cotisations = euros(sortie("MNT_COTIS"));
    const double formation = euros(sortie("MNT_CONT_FORM"));
    const double chambre = euros(sortie("MNT_FC_BIENS")) + euros(sortie("MNT_FC_SERV"));
    TblArtTarif.FieldByName(S("MNT_CHARGES_SOC")).SetAsFloat(cotisations);
    TblArtTarif.FieldByName(S("MNT_CONT_FORM")).SetAsFloat(formation);
    TblArtTarif.FieldByName(S("MNT_FRAIS_CHAMBRE")).SetAsFloat(chambre);
    TblArtTarif.FieldByName(S("MNT_CHARGES")).SetAsFloat(cotisations + formation + chambre);
    TblArtTarif.FieldByName(S("MARGE_NET_EUROS")).SetAsFloat(a2(sortie("MARGE_NETTE_EUROS")));
}

void TMdArticles::CalculDepuisMarge()
{
    const TValidateursCoupes coupes(TblArtTarif, {"ART_PRIX_VENTE", "ART_PRIX_BRUT"});
    ExecuterPrix(SpCalculPrix,
        {{"PX_BRUT", TblArtTarif.FieldByName(S("ART_PRIX_BRUT")).AsFloat()}, {"MARGE_BRUT", TblArtTarif.FieldByName(S("ART_MARGE_BRUT")).AsFloat()}});
    EcrirePrix();
    TblArtTarif.FieldByName(S("MARGE_NETTE")).SetAsFloat(a2(SpCalculPrix.ParamByName(S("MARGE_NETTE")).AsFloat()));
    ColorerMargeNette();
    EcrireCharges(SpCalculPrix);
}

void TMdArticles::EcrirePrix()
{
    TblArtTarif.FieldByName(S("ART_PRIX_VENTE")).SetAsFloat(r(SpCalculPrix.ParamByName(S("PRIX_NET")).AsFloat()));
    TblArtTarif.FieldByName(S("ART_PRIX_BRUT")).SetAsFloat(r(SpCalculPrix.ParamByName(S("PRIX_BRUT")).AsFloat()));
}

void TMdArticles::EcrireMarges(TStoredProc& Procedure)
{
    TblArtTarif.FieldByName(S("ART_MARGE_BRUT")).SetAsFloat(a2(Procedure.ParamByName(S("MARGE_BRUT")).AsFloat()));
    TblArtTarif.FieldByName(S("MARGE_NETTE")).SetAsFloat(a2(Procedure.ParamByName(S("MARGE_NETTE")).AsFloat()));
    ColorerMargeNette();
}

void TMdArticles::CalculDepuisPrixBrut()
{
    const TValidateursCoupes coupes(TblArtTarif, {"ART_PRIX_VENTE", "ART_MARGE_BRUT"});
    ExecuterPrix(SpCalculMarge, {{"PRIX_BRUT", TblArtTarif.FieldByName(S("ART_PRIX_BRUT")).AsFloat()}});
    EcrireMarges(SpCalculMarge);
    TblArtTarif.FieldByName(S("ART_PRIX_VENTE")).SetAsFloat(r(SpCalculMarge.ParamByName(S("PRIX_NET")).AsFloat()));
    EcrireCharges(SpCalculMarge);
}

void TMdArticles::CalculDepuisPrixNet()
{
    const TValidateursCoupes coupes(TblArtTarif, {"ART_MARGE_BRUT", "ART_PRIX_BRUT"});
    ExecuterPrix(SPMargeBrute, {{"PRIX_NET", TblArtTarif.FieldByName(S("ART_PRIX_VENTE")).AsFloat()}});
    EcrireMarges(SPMargeBrute);
    TblArtTarif.FieldByName(S("ART_PRIX_BRUT")).SetAsFloat(r(SPMargeBrute.ParamByName(S("PRIX_BRUT")).AsFloat()));
    EcrireCharges(SPMargeBrute);
}

void TMdArticles::CalculDepuisPrixRevient()
{
    const TValidateursCoupes coupes(TblArtTarif, {"ART_MARGE_BRUT", "ART_PRIX_BRUT", "ART_PRIX_VENTE", "PRIX_REVIENT"});
    const double cout = CoutTarif();
    const double brut = TblArtTarif.FieldByName(S("ART_PRIX_BRUT")).AsFloat();
    ExecuterPrix(SpCalculPrix, {{"PX_BRUT", brut}, {"MARGE_BRUT", cout != 0 ? (brut / cout - 1) * 100 : 0.0}});
    TblArtTarif.Edit();
    if (ParamGeneraux && ParamGeneraux->WArtPuUnique())
        TblArtTarif.FieldByName(S("PRIX_REVIENT")).SetAsFloat(TblArticles.FieldByName(S("ART_PRIX_ACHAT")).AsFloat());
    TblArtTarif.FieldByName(S("ART_MARGE_BRUT")).SetAsFloat(SpCalculPrix.ParamByName(S("MARGE_BRUTE")).AsFloat());
    TblArtTarif.FieldByName(S("MARGE_NETTE")).SetAsFloat(SpCalculPrix.ParamByName(S("MARGE_NETTE")).AsFloat());
    ColorerMargeNette();
    EcrirePrix();
    EcrireCharges(SpCalculPrix);
}

void TMdArticles::RecalculerTarifsArticle()
{
    if (!TblArtTarif.Active()) {
        TblArtTarif.ParamByName(S("ART_CODE")).SetAsString(TblArticles.FieldByName(S("ART_CODE")).AsString());
        TblArtTarif.Open();
    }
    const bool prixUnique = ParamGeneraux && ParamGeneraux->WArtPuUnique();
    for (TblArtTarif.First(); !TblArtTarif.Eof(); TblArtTarif.Next()) {
        const TValidateursCoupes coupes(TblArtTarif, {"ART_MARGE_BRUT", "ART_PRIX_BRUT", "ART_PRIX_VENTE"});
        if (prixUnique) {
            TblArtTarif.Edit();
            TblArtTarif.FieldByName(S("PRIX_REVIENT")).SetAsFloat(TblArticles.FieldByName(S("ART_PRIX_ACHAT")).AsFloat());
        } else {
            ExecuterPrix(SpCalculPrix,
                {{"PX_BRUT", TblArtTarif.FieldByName(S("ART_PRIX_BRUT")).AsFloat()},
                    {"MARGE_BRUT", TblArtTarif.FieldByName(S("ART_MARGE_BRUT")).AsFloat()}});
            TblArtTarif.Edit();
            TblArtTarif.FieldByName(S("ART_MARGE_BRUT")).SetAsFloat(SpCalculPrix.ParamByName(S("MARGE_BRUTE")).AsFloat());
            TblArtTarif.FieldByName(S("MARGE_NETTE")).SetAsFloat(SpCalculPrix.ParamByName(S("MARGE_NETTE")).AsFloat());
            ColorerMargeNette();
            EcrirePrix();
            EcrireCharges(SpCalculPrix);
        }
        TblArtTarif.Post();
    }
}

void TMdArticles::RafraichirComptesVente()
{
    const QString type = TblArticles.FieldByName(S("TYPE_ART")).AsString();
    const QString filtre = type == S("Biens") ? S(" AND (NUMERO LIKE '701%' OR NUMERO LIKE '707%')")
        : type == S("Services")               ? S(" AND (NUMERO LIKE '706%' OR NUMERO LIKE '704%')")
                                              : QString();
    QrCompteComptaVente.Close();
    QString texte = ModeleSQLCompteVente;
    QrCompteComptaVente.SetSQL(texte.replace(S("%s"), filtre));
    QrCompteComptaVente.ParamByName(S("TAUX_TVA")).SetAsString(TblArtTarif.FieldByName(S("DF_TYPE_TVA")).AsString());
    QrCompteComptaVente.Open();
}
