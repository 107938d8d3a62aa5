// The tariffs of the article data module and the price chain.

#include "MArticles.h"

#include "DeclarationModule.h"
#include "Globales.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "EvenementsCoupes.h"

#include <algorithm>

namespace {

// Columns written back to ART_TARIF, to be kept in step with the Select in DefinirTarifs. The
// Select renames TAR_TVA to DF_TYPE_TVA so that the field has the name of the table's own column.
const QStringList colonnesTarif = {QStringLiteral("ART_CODE"), QStringLiteral("ART_TAR_ID"), QStringLiteral("ART_TAR_LIB"),
    QStringLiteral("ART_MARGE_BRUT"), QStringLiteral("ART_PRIX_VENTE"), QStringLiteral("ART_PRIX_BRUT"), QStringLiteral("ART_TAR_DEFAUT"),
    QStringLiteral("MNT_CHARGES_SOC"), QStringLiteral("MARGE_NET_EUROS"), QStringLiteral("MARGE_NETTE"), QStringLiteral("MNT_CHARGES"),
    QStringLiteral("MNT_CONT_FORM"), QStringLiteral("MNT_A_ZERO"), QStringLiteral("MNT_FC_BIENS"), QStringLiteral("MNT_FC_SERV"),
    QStringLiteral("MNT_FRAIS_CHAMBRE"), QStringLiteral("PRIX_REVIENT"), QStringLiteral("APPLIQUER_FORFAIT"), QStringLiteral("ART_PRIX_FORFAIT"),
    QStringLiteral("MNT_TVA"), QStringLiteral("DF_TYPE_TVA"), QStringLiteral("MNT_TTC")};

// Fixed at two decimals for percentages and amounts with VAT, whereas r follows the setting for
// prices.
double a2(double x)
{
    return arrondi(x, 2);
}

// Contributions are due in whole euros, a half euro counting as one.
double euros(double x)
{
    return arrondi(x, 0);
}

// The %s is swapped for a condition on the account numbers by RafraichirComptesVente, so this text
// is not valid SQL until then.
const QString compteVente = QStringLiteral("SELECT NUMERO, NOM FROM PLAN_COMPTABLE WHERE TYPE_COMPTE_DETAILLE = "
                                           "'Vente de produits' "
                                           "AND ACTIF = 'T' AND TAUX_TVA = :TAUX_TVA %s ORDER BY NUMERO");

} // namespace

// Wires the tariff dataset: rows are read from ART_TARIF_COURANT but written to ART_TARIF. The
// field objects must exist before the validators further down are attached to them by name.
void TMdArticles::DefinirTarifs()
{
    DeclarerModifiable(TblArtTarif, UpdArtTarif, QStringLiteral("TblArtTarif"),
        QStringLiteral("SELECT ART_CODE, ART_TAR_ID, ART_TAR_LIB, ART_MARGE_BRUT, ART_PRIX_VENTE, ART_PRIX_BRUT, ART_TAR_DEFAUT, MNT_CHARGES_SOC, "
                       "MARGE_NET_EUROS, MARGE_NETTE, MNT_CHARGES, MNT_CONT_FORM, MNT_A_ZERO, MNT_FC_BIENS, MNT_FC_SERV, MNT_FRAIS_CHAMBRE, "
                       "PRIX_REVIENT, APPLIQUER_FORFAIT, ART_PRIX_FORFAIT, MNT_TVA, TAR_TVA AS DF_TYPE_TVA, MNT_TTC FROM ART_TARIF_COURANT WHERE "
                       "ART_CODE = :ART_CODE ORDER BY ART_TAR_ID"),
        QStringLiteral("ART_TARIF"), {QStringLiteral("ART_CODE"), QStringLiteral("ART_TAR_ID")}, colonnesTarif);
    DeclarerChamps(TblArtTarif,
        {{"ART_CODE", ftString, 15}, {"ART_TAR_ID", ftInteger, 0}, {"ART_TAR_LIB", ftString, 60, "Libellé Tarif"},
            {"ART_MARGE_BRUT", ftFloat, 0, "Marge Brute"}, {"ART_PRIX_VENTE", ftFloat, 0, "Prix de vente"},
            {"ART_PRIX_BRUT", ftFloat, 0, "Prix Brut"}, {"PRIX_REVIENT", ftFloat, 0, "Prix d'achat ou Prix unitaire HT"},
            {"DF_TYPE_TVA", ftString, 2}, {"ART_PRIX_FORFAIT", ftFloat, 0}, {"MNT_CHARGES_SOC", ftFloat, 0, "Montant charges sociales"},
            {"MNT_CONT_FORM", ftFloat, 0}, {"MNT_FRAIS_CHAMBRE", ftFloat, 0}, {"MNT_CHARGES", ftFloat, 0, "Montant des charges"},
            {"MARGE_NETTE", ftFloat, 0, "Marge nette (en %)"}, {"MARGE_NET_EUROS", ftFloat, 0, "Marge nette (en euros)"}});
    // Calculated fields, filled by TblArtTarifCalcFields and not stored. TblArtTarifBeforePost
    // copies the two amounts into MNT_TTC and MNT_TVA, which are.
    for (const char* nom : {"POURC_TVA", "MONTANT_TTC", "MONTANT_TVA"})
        TblArtTarif.AddField(QString::fromUtf8(nom), ftFloat, 0, fkCalculated);

    // The next number is asked for once per opening; new rows then count up from it in memory.
    TblArtTarif.AfterOpen = [this](TDataSet&) { ProchainTarif = ProchainIdTarif(); };
    TblArtTarif.OnNewRecord = [this](TDataSet& ds) { TblArtTarifNewRecord(ds); };
    TblArtTarif.BeforePost = [this](TDataSet& ds) { TblArtTarifBeforePost(ds); };
    // Adding, changing or deleting a tariff also puts the article into edit, so that the article
    // itself counts as being modified. One already in edit or insert is left as it is.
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
    // The price chain: whichever of these fields is entered, its validator recalculates the
    // others. Each handler switches off the validators of the fields it writes, otherwise one
    // change would set off the next without end.
    TblArtTarif.FieldByName(QStringLiteral("ART_MARGE_BRUT")).OnValidate = [this](TField&) { CalculDepuisMarge(); };
    TblArtTarif.FieldByName(QStringLiteral("ART_PRIX_BRUT")).OnValidate = [this](TField&) { CalculDepuisPrixBrut(); };
    TblArtTarif.FieldByName(QStringLiteral("ART_PRIX_VENTE")).OnValidate = [this](TField&) { CalculDepuisPrixNet(); };
    TblArtTarif.FieldByName(QStringLiteral("PRIX_REVIENT")).OnValidate = [this](TField&) { CalculDepuisPrixRevient(); };
    TblArtTarif.FieldByName(QStringLiteral("DF_TYPE_TVA")).OnValidate = [this](TField&) { RafraichirComptesVente(); };
    DsArtTarif.SetDataSet(&TblArtTarif);

    DeclarerLecture(QrCompteComptaVente, QStringLiteral("QrCompteComptaVente"), compteVente);
    // The template is kept apart because SetSQL replaces the query's own text each time.
    ModeleSQLCompteVente = compteVente;
}

int TMdArticles::ProchainIdTarif()
{
    ExecuterProcedure(SpNumID_Tarif, {{"ART_CODE", TblArticles.FieldByName(QStringLiteral("ART_CODE")).AsString()}});
    return SpNumID_Tarif.ParamByName(QStringLiteral("X")).AsInteger();
}

// Saves through Ecrire while making sure new tariffs get free numbers. The numbers given on screen
// are provisional, since another workstation may have taken them in the meantime. The method
// counts the inserted rows, notes the number of the first, and has the whole block renumbered if
// another number must be used.
void TMdArticles::EcrireSousNumerosTarifs(const std::function<void()>& Ecrire)
{
    int nouveaux = 0;
    QString premier;
    if (TblArtTarif.Active()) {
        // A row still being edited has to be settled before the loop moves the cursor, or it would
        // not be counted in its final state.
        TblArtTarif.CheckBrowseMode();
        for (int ligne = 0; ligne < TblArtTarif.RecordCount(); ++ligne)
            TblArtTarif.WithRecord(ligne, [&] {
                if (TblArtTarif.UpdateStatus() != usInserted)
                    return;
                if (nouveaux++ == 0)
                    premier = TblArtTarif.FieldByName(QStringLiteral("ART_TAR_ID")).AsString();
            });
    }
    // A new article's tariffs go with it: its code, typed, is refused whole when it is taken.
    if (nouveaux == 0 || TblArticles.UpdateStatus() == usInserted) {
        // Without new rows there is nothing to number, and a new article has no tariffs in the
        // database to collide with, so the plain write is enough.
        Ecrire();
        return;
    }
    const QString code = TblArticles.FieldByName(QStringLiteral("ART_CODE")).AsString();
    EnregistrerSousCodeAutomatique(
        premier, QStringLiteral("ART_TAR_ID"), [this](QString& Numero) { Numero = QString::number(ProchainIdTarif()); },
        [&](const QString& Numero) {
            // Each inserted row receives Numero plus its rank, which keeps the new tariffs
            // consecutive and in their order. Renumbering must come before Ecrire, which sends the
            // rows.
            EcrireLignesInserees(
                TblArtTarif, [&](int Rang) { TblArtTarif.FieldByName(QStringLiteral("ART_TAR_ID")).SetAsInteger(Numero.toInt() + Rang); });
            Ecrire();
        },
        nouveaux, {{QStringLiteral("ART_CODE"), code}});
    // Moves the local counter past the block just used without ever lowering it: a first number of
    // 7 with 3 new rows means the next one is at least 10.
    ProchainTarif = std::max(ProchainTarif, premier.toInt() + nouveaux);
}

void TMdArticles::TblArtTarifNewRecord(TDataSet& ds)
{
    ds.FieldByName(QStringLiteral("ART_CODE")).SetAsString(TblArticles.FieldByName(QStringLiteral("ART_CODE")).AsString());
    ds.FieldByName(QStringLiteral("ART_TAR_ID")).SetAsInteger(ProchainTarif);
    ds.FieldByName(QStringLiteral("ART_TAR_LIB")).SetAsString(QStringLiteral(""));
    ds.FieldByName(QStringLiteral("ART_TAR_DEFAUT")).SetAsString(QStringLiteral("F"));
    ds.FieldByName(QStringLiteral("MNT_A_ZERO")).SetAsString(QStringLiteral("F"));
    // The cost goes in before the default margin. Setting the margin runs CalculDepuisMarge, which
    // works out the prices from the cost already in the row.
    ds.FieldByName(QStringLiteral("PRIX_REVIENT")).SetAsFloat(TblArticles.FieldByName(QStringLiteral("ART_PRIX_ACHAT")).AsFloat());
    ds.FieldByName(QStringLiteral("ART_MARGE_BRUT")).SetAsFloat(ParamGeneraux ? ParamGeneraux->WTauxMarge() : 0);
    ds.FieldByName(QStringLiteral("APPLIQUER_FORFAIT")).SetAsString(QStringLiteral("F"));
    ds.FieldByName(QStringLiteral("ART_PRIX_FORFAIT")).SetAsFloat(0);
    if (FenetreTarif)
        FenetreTarif->ForfaitModifiable(false);
    // A company not subject to VAT gets type "00". Otherwise the query is closed and reopened so
    // that a default changed since the last time is picked up.
    QString tva = QStringLiteral("00");
    if (Entreprise && Entreprise->WAssujettiTVA()) {
        QrTVADefaut.Close();
        QrTVADefaut.Open();
        tva = QrTVADefaut.IsEmpty() ? QString(QStringLiteral("")) : QrTVADefaut.Fields(0).AsString();
    }
    // Keeps the VAT type's validator quiet until the end of the method, so filling in the default
    // does not reload the list of sales accounts.
    const TValidateursCoupes sansComptes(ds, {"DF_TYPE_TVA"});
    ds.FieldByName(QStringLiteral("DF_TYPE_TVA")).SetAsString(tva);
    // Counted when the row is created, not when it is posted, so two new rows do not share a
    // number. A cancelled row simply leaves a gap.
    ++ProchainTarif;
}

// Last checks before a tariff is accepted. Each refusal first shows the field concerned, if its
// window is open, then calls Abort, which leaves the row in edit and stops whatever asked for the
// post.
void TMdArticles::TblArtTarifBeforePost(TDataSet& ds)
{
    if (ErreurChampAlphaNonRenseigne(ds.FieldByName(QStringLiteral("ART_TAR_LIB")))) {
        if (FenetreTarif)
            FenetreTarif->Montrer(QStringLiteral("EdLibCourt"));
        Abort();
    }
    // The flat price is only checked when it applies. One of 120 against a gross price of 100 is
    // refused, while an equal one passes.
    if (ds.FieldByName(QStringLiteral("APPLIQUER_FORFAIT")).AsString() == QStringLiteral("T")
        && ds.FieldByName(QStringLiteral("ART_PRIX_FORFAIT")).AsFloat() > ds.FieldByName(QStringLiteral("ART_PRIX_BRUT")).AsFloat()) {
        MessageDlgErreur(QStringLiteral("Le tarif forfaitaire ne peut être supérieur au prix de "
                                        "vente ,veuillez vérifier votre saisie"));
        if (FenetreTarif)
            FenetreTarif->Montrer(QStringLiteral("EdPrixForfaitaire"));
        Abort();
    }
    // A cost above the net price is a loss, but the user may accept it: the question is put only
    // in that case, and only a refusal aborts. A cost of 10 with a net price of 9.50 asks; 10 with
    // 10 does not.
    if (CoutTarif() - ds.FieldByName(QStringLiteral("ART_PRIX_VENTE")).AsFloat() > 0
        && !MessageDlgInfoAsk(QStringLiteral("ATTENTION la marge nette calculée est négative"), QStringLiteral("Confirmez-vous votre saisie"))) {
        if (FicheArticle)
            FicheArticle->Montrer(0, QStringLiteral("EdArtNP"));
        Abort();
    }
    ds.FieldByName(QStringLiteral("MNT_TVA")).SetAsFloat(ds.FieldByName(QStringLiteral("MONTANT_TVA")).AsFloat());
    ds.FieldByName(QStringLiteral("MNT_TTC")).SetAsFloat(ds.FieldByName(QStringLiteral("MONTANT_TTC")).AsFloat());
}

// With a VAT rate found, the total is rounded first and the tax is taken as the difference, so
// price and tax add up to the total shown: 9.99 at 20 gives 11.988, rounded to 11.99, and a tax of
// 2.00. Without VAT, or with a type TauxTVA does not find, the total is the gross price itself.
void TMdArticles::TblArtTarifCalcFields(TDataSet& ds)
{
    double taux = 0;
    const double brut = ds.FieldByName(QStringLiteral("ART_PRIX_BRUT")).AsFloat();
    if (Entreprise && Entreprise->WAssujettiTVA() && TauxTVA(ds.FieldByName(QStringLiteral("DF_TYPE_TVA")).AsString(), taux)) {
        const double ttc = a2(brut * (taux / 100 + 1));
        ds.FieldByName(QStringLiteral("POURC_TVA")).SetAsFloat(taux);
        ds.FieldByName(QStringLiteral("MONTANT_TTC")).SetAsFloat(ttc);
        ds.FieldByName(QStringLiteral("MONTANT_TVA")).SetAsFloat(ttc - brut);
    } else {
        ds.FieldByName(QStringLiteral("POURC_TVA")).SetAsFloat(0);
        ds.FieldByName(QStringLiteral("MONTANT_TTC")).SetAsFloat(brut);
        ds.FieldByName(QStringLiteral("MONTANT_TVA")).SetAsFloat(0);
    }
}

// Cost used throughout the price chain: the article's purchase price when a single one applies,
// otherwise that of the current tariff row. The result therefore depends on where the tariff
// cursor stands.
double TMdArticles::CoutTarif() const
{
    return ParamGeneraux && ParamGeneraux->WArtPuUnique() ? TblArticles.FieldByName(QStringLiteral("ART_PRIX_ACHAT")).AsFloat()
                                                          : TblArtTarif.FieldByName(QStringLiteral("PRIX_REVIENT")).AsFloat();
}

// Only the exact text "Biens" gives "T"; services and an empty type both give "F".
QString TMdArticles::Biens() const
{
    return TblArticles.FieldByName(QStringLiteral("TYPE_ART")).AsString() == QStringLiteral("Biens") ? QStringLiteral("T") : QStringLiteral("F");
}

// Rounding for prices: 1.2346 becomes 1.235 when three decimals are set and 1.23 otherwise, also
// when the settings are not loaded.
double TMdArticles::r(double Valeur) const
{
    return arrondi(Valeur, ParamGeneraux && ParamGeneraux->WParamGeneAppli3Dec() ? 3 : 2);
}

// Adds the inputs common to the price procedures, read from the current article and tariff. The
// results stay in the procedure's parameters, where EcrirePrix, EcrireMarges and EcrireCharges
// fetch them, so those must follow this call.
void TMdArticles::ExecuterPrix(TStoredProc& Procedure, std::vector<std::pair<const char*, QVariant>> Entrees)
{
    Entrees.insert(
        Entrees.begin(), {{"EXERCICE", IdExerciceCourant}, {"PRIX_UNIT", CoutTarif()}, {"MNT_ECO_PART", MontantEcoPart()}, {"BIENS", Biens()}});
    ExecuterProcedure(Procedure, Entrees);
}

void TMdArticles::ColorerMargeNette()
{
    // A net margin of exactly zero is coloured like a negative one. Without the tariff window
    // there is nothing to do, which lets the recalculations run in the background.
    if (FenetreTarif)
        FenetreTarif->CouleurMargeNette(TblArtTarif.FieldByName(QStringLiteral("MARGE_NETTE")).AsFloat() > 0);
}

// Each contribution is rounded to whole euros on its own, and the two chamber fees before they are
// added: 0.50 for goods and 0.50 for services make 2, where rounding their sum would make 1. The
// margin calculator uses the same method, so both show the same charges.
TMdArticles::TCharges TMdArticles::LireCharges(TStoredProc& Procedure)
{
    auto sortie = [&Procedure](const char* nom) { return Procedure.ParamByName(QString::fromUtf8(nom)).AsFloat(); };
    return {euros(sortie("MNT_COTIS")), euros(sortie("MNT_CONT_FORM")), euros(sortie("MNT_FC_BIENS")) + euros(sortie("MNT_FC_SERV"))};
}

void TMdArticles::EcrireCharges(TStoredProc& Procedure)
{
    const TCharges charges = LireCharges(Procedure);
    TblArtTarif.FieldByName(QStringLiteral("MNT_CHARGES_SOC")).SetAsFloat(charges.Cotisations);
    TblArtTarif.FieldByName(QStringLiteral("MNT_CONT_FORM")).SetAsFloat(charges.Formation);
    TblArtTarif.FieldByName(QStringLiteral("MNT_FRAIS_CHAMBRE")).SetAsFloat(charges.Chambre);
    // Adds the rounded parts so that the total agrees with what is displayed: 12.4, 3.4 and 0.4
    // give 12 + 3 + 0 = 15, not the 16 that rounding 16.2 would give.
    TblArtTarif.FieldByName(QStringLiteral("MNT_CHARGES")).SetAsFloat(charges.Cotisations + charges.Formation + charges.Chambre);
    TblArtTarif.FieldByName(QStringLiteral("MARGE_NET_EUROS"))
        .SetAsFloat(arrondi(Procedure.ParamByName(QStringLiteral("MARGE_NETTE_EUROS")).AsFloat(), 2));
}

// Finds both prices from the gross margin entered. The margin field is not written back, so the
// user's figure stays as typed. The validators of the two prices are off while coupes exists, that
// is until the method returns.
void TMdArticles::CalculDepuisMarge()
{
    const TValidateursCoupes coupes(TblArtTarif, {"ART_PRIX_VENTE", "ART_PRIX_BRUT"});
    ExecuterPrix(SpCalculPrix,
        {{"PX_BRUT", TblArtTarif.FieldByName(QStringLiteral("ART_PRIX_BRUT")).AsFloat()},
            {"MARGE_BRUT", TblArtTarif.FieldByName(QStringLiteral("ART_MARGE_BRUT")).AsFloat()}});
    EcrirePrix();
    TblArtTarif.FieldByName(QStringLiteral("MARGE_NETTE")).SetAsFloat(a2(SpCalculPrix.ParamByName(QStringLiteral("MARGE_NETTE")).AsFloat()));
    ColorerMargeNette();
    EcrireCharges(SpCalculPrix);
}

// Reads SpCalculPrix directly, so it is only valid after that procedure has run for the current
// row. The calling method must have switched off the validators of both price fields.
void TMdArticles::EcrirePrix()
{
    TblArtTarif.FieldByName(QStringLiteral("ART_PRIX_VENTE")).SetAsFloat(r(SpCalculPrix.ParamByName(QStringLiteral("PRIX_NET")).AsFloat()));
    TblArtTarif.FieldByName(QStringLiteral("ART_PRIX_BRUT")).SetAsFloat(r(SpCalculPrix.ParamByName(QStringLiteral("PRIX_BRUT")).AsFloat()));
}

// Meant for SpCalculMarge and SPMargeBrute, which output the gross margin as MARGE_BRUT. After
// SpCalculPrix that name still holds the margin sent in, and the result has to be read from
// MARGE_BRUTE.
void TMdArticles::EcrireMarges(TStoredProc& Procedure)
{
    TblArtTarif.FieldByName(QStringLiteral("ART_MARGE_BRUT")).SetAsFloat(a2(Procedure.ParamByName(QStringLiteral("MARGE_BRUT")).AsFloat()));
    TblArtTarif.FieldByName(QStringLiteral("MARGE_NETTE")).SetAsFloat(a2(Procedure.ParamByName(QStringLiteral("MARGE_NETTE")).AsFloat()));
    ColorerMargeNette();
}

// Works forward from the gross price to the margins, net price and charges. The gross price itself
// is left as entered.
void TMdArticles::CalculDepuisPrixBrut()
{
    const TValidateursCoupes coupes(TblArtTarif, {"ART_PRIX_VENTE", "ART_MARGE_BRUT"});
    ExecuterPrix(SpCalculMarge, {{"PRIX_BRUT", TblArtTarif.FieldByName(QStringLiteral("ART_PRIX_BRUT")).AsFloat()}});
    EcrireMarges(SpCalculMarge);
    TblArtTarif.FieldByName(QStringLiteral("ART_PRIX_VENTE")).SetAsFloat(r(SpCalculMarge.ParamByName(QStringLiteral("PRIX_NET")).AsFloat()));
    EcrireCharges(SpCalculMarge);
}

// The reverse of CalculDepuisPrixBrut: SPMargeBrute works back from the net price entered to the
// gross price and the margins.
void TMdArticles::CalculDepuisPrixNet()
{
    const TValidateursCoupes coupes(TblArtTarif, {"ART_MARGE_BRUT", "ART_PRIX_BRUT"});
    ExecuterPrix(SPMargeBrute, {{"PRIX_NET", TblArtTarif.FieldByName(QStringLiteral("ART_PRIX_VENTE")).AsFloat()}});
    EcrireMarges(SPMargeBrute);
    TblArtTarif.FieldByName(QStringLiteral("ART_PRIX_BRUT")).SetAsFloat(r(SPMargeBrute.ParamByName(QStringLiteral("PRIX_BRUT")).AsFloat()));
    EcrireCharges(SPMargeBrute);
}

void TMdArticles::CalculDepuisPrixRevient()
{
    // PRIX_REVIENT is in the list although this is its own validator, because it is written again
    // below and would otherwise call this method in a loop.
    const TValidateursCoupes coupes(TblArtTarif, {"ART_MARGE_BRUT", "ART_PRIX_BRUT", "ART_PRIX_VENTE", "PRIX_REVIENT"});
    const double cout = CoutTarif();
    const double brut = TblArtTarif.FieldByName(QStringLiteral("ART_PRIX_BRUT")).AsFloat();
    // The margin is derived from the present gross price and the new cost: 15 against 10 gives (15
    // / 10 - 1) × 100 = 50. A cost of zero allows no such ratio, so 0 is sent.
    ExecuterPrix(SpCalculPrix, {{"PX_BRUT", brut}, {"MARGE_BRUT", cout != 0 ? (brut / cout - 1) * 100 : 0.0}});
    TblArtTarif.Edit();
    // With a single purchase price the tariff's cost is overwritten by the article's, whatever was
    // entered, so the two cannot drift apart.
    if (ParamGeneraux && ParamGeneraux->WArtPuUnique())
        TblArtTarif.FieldByName(QStringLiteral("PRIX_REVIENT")).SetAsFloat(TblArticles.FieldByName(QStringLiteral("ART_PRIX_ACHAT")).AsFloat());
    TblArtTarif.FieldByName(QStringLiteral("ART_MARGE_BRUT")).SetAsFloat(SpCalculPrix.ParamByName(QStringLiteral("MARGE_BRUTE")).AsFloat());
    TblArtTarif.FieldByName(QStringLiteral("MARGE_NETTE")).SetAsFloat(SpCalculPrix.ParamByName(QStringLiteral("MARGE_NETTE")).AsFloat());
    ColorerMargeNette();
    EcrirePrix();
    EcrireCharges(SpCalculPrix);
}

// Brings all tariffs of the current article up to date, opening the dataset first if needed. The
// cursor ends up past the last row.
void TMdArticles::RecalculerTarifsArticle()
{
    if (!TblArtTarif.Active()) {
        TblArtTarif.ParamByName(QStringLiteral("ART_CODE")).SetAsString(TblArticles.FieldByName(QStringLiteral("ART_CODE")).AsString());
        TblArtTarif.Open();
    }
    const bool prixUnique = ParamGeneraux && ParamGeneraux->WArtPuUnique();
    for (TblArtTarif.First(); !TblArtTarif.Eof(); TblArtTarif.Next()) {
        // PRIX_REVIENT is deliberately absent from this list. With a single price, writing the
        // cost below sets off CalculDepuisPrixRevient, and that is what recalculates the row.
        // Adding it here would leave prices and margins unchanged in that case.
        const TValidateursCoupes coupes(TblArtTarif, {"ART_MARGE_BRUT", "ART_PRIX_BRUT", "ART_PRIX_VENTE"});
        if (prixUnique) {
            TblArtTarif.Edit();
            TblArtTarif.FieldByName(QStringLiteral("PRIX_REVIENT")).SetAsFloat(TblArticles.FieldByName(QStringLiteral("ART_PRIX_ACHAT")).AsFloat());
        } else {
            // With a cost per tariff nothing has changed in PRIX_REVIENT to trigger a validator,
            // so the calculation is run here from the gross price and margin already in the row.
            ExecuterPrix(SpCalculPrix,
                {{"PX_BRUT", TblArtTarif.FieldByName(QStringLiteral("ART_PRIX_BRUT")).AsFloat()},
                    {"MARGE_BRUT", TblArtTarif.FieldByName(QStringLiteral("ART_MARGE_BRUT")).AsFloat()}});
            TblArtTarif.Edit();
            TblArtTarif.FieldByName(QStringLiteral("ART_MARGE_BRUT")).SetAsFloat(SpCalculPrix.ParamByName(QStringLiteral("MARGE_BRUTE")).AsFloat());
            TblArtTarif.FieldByName(QStringLiteral("MARGE_NETTE")).SetAsFloat(SpCalculPrix.ParamByName(QStringLiteral("MARGE_NETTE")).AsFloat());
            ColorerMargeNette();
            EcrirePrix();
            EcrireCharges(SpCalculPrix);
        }
        // Posting goes through TblArtTarifBeforePost, so a missing label or a refused loss aborts
        // the loop here, with the earlier tariffs already posted and the later ones untouched.
        TblArtTarif.Post();
    }
}

// Reloads the sales accounts offered for the tariff's VAT type. Goods are limited to accounts
// starting with 701 or 707 and services to 706 or 704; any other article type gets no restriction
// on the number.
void TMdArticles::RafraichirComptesVente()
{
    const QString type = TblArticles.FieldByName(QStringLiteral("TYPE_ART")).AsString();
    const QString filtre = type == QStringLiteral("Biens") ? QStringLiteral(" AND (NUMERO LIKE '701%' OR NUMERO LIKE '707%')")
        : type == QStringLiteral("Services")               ? QStringLiteral(" AND (NUMERO LIKE '706%' OR NUMERO LIKE '704%')")
                                                           : QString();
    QrCompteComptaVente.Close();
    // replace works in place, so it is given a copy; applied to the template itself, it would
    // remove the %s and freeze the first filter used.
    QString texte = ModeleSQLCompteVente;
    QrCompteComptaVente.SetSQL(texte.replace(QStringLiteral("%s"), filtre));
    // Despite the parameter's name, the value bound is the VAT type code as text, not a
    // percentage.
    QrCompteComptaVente.ParamByName(QStringLiteral("TAUX_TVA")).SetAsString(TblArtTarif.FieldByName(QStringLiteral("DF_TYPE_TVA")).AsString());
    QrCompteComptaVente.Open();
}
