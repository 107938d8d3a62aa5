// The deposit of an invoice of a company liable to VAT: its amount split between a part subject to
// VAT and a part not subject, checked against the invoice before the write.

#include "FAjoutModFacture_AC.h"

#include "Abort.h"
#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "MFactures_AC.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace donnees;

namespace {

// The codes that bear no VAT.
const QStringList codesSansTVA
    = {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("80"), QStringLiteral("81"), QStringLiteral("82"), QStringLiteral("83")};

// Abort does not come back, which the noreturn mark promises to the compiler. A caller needs no
// return after a refusal, and the checks that follow can take it that the earlier ones passed.
[[noreturn]] void Refuser(TVueControles& Vue, const QString& Message, const QString& Controle)
{
    MessageDlgErreur(Message);
    Vue.Focaliser(Controle);
    Abort();
}

// The invoice's VAT at that code: its lines, its shipping and its file fees.
double TVAFacture(const QString& Facture, const QString& Code)
{
    TSStoredProc procedure;
    DeclarerProcedure(procedure, QStringLiteral("SpTVAParCode"), QStringLiteral("CALCUL_MONTANT_TVA_BY_TVA"));
    // The number given is that of the associated invoice, hence the fixed type FA. The
    // WFacturerTTC setting goes as the oui or non text, not as a boolean.
    ExecuterProcedure(procedure,
        {{"DF_NUM", Facture}, {"DF_TYPE", QStringLiteral("FA")}, {"DF_TYPE_TVA", Code}, {"FACTURER_TTC", ParamGeneraux->WFacturerTTC() ? oui : non}});
    double total = 0;
    // The three outputs add up to the VAT at the code. The total is left unrounded, and the caller
    // rounds it before comparing.
    for (const char* sortie : {"MONTANT_TVA", "MONTANT_TVA_PORT", "MONTANT_TVA_DOSSIER"})
        total += procedure.ParamByName(QString::fromLatin1(sortie)).AsFloat();
    return total;
}

} // namespace

// Goes from the amounts to the VAT code, then to the means of payment, and stops at the first
// failure with the focus on the field to correct. A normal return means that the deposit passed;
// DF_TYPE_TVA may have been rewritten on the way.
void VerifierRepartitionAcompte(TDataSet& Acompte, TVueControles& Vue)
{
    // Amounts are rounded to two decimals before they are compared, since binary floating point
    // does not hold them exactly: 0.10 + 0.20 gives 0.30000000000000004, which differs from 0.30
    // until the sum is rounded again.
    const auto montant = [&](const char* Nom) { return arrondi(Champ(Acompte, Nom).AsFloat(), 2); };
    const double nonSoumis = montant("DF_MONTANT_NON_SOUMIS_TVA");
    const double soumis = montant("DF_MONTANT_SOUMIS_TVA");
    // A correct sum does not rule out a negative part: 140 subject and -20 not subject do add up
    // to 120, so the two sign checks below are still needed.
    if (arrondi(nonSoumis + soumis, 2) != montant("DF_MONTANT"))
        Refuser(Vue, QStringLiteral("La somme des montants de TVA soumis et non soumis doit être égale au montant de l'acompte"),
            QStringLiteral("EdAcompteNonSoumis"));
    if (nonSoumis < 0)
        Refuser(Vue, QStringLiteral("Le montant de l'acompte non soumis à TVA ne peut être négatif, veuillez vérifier votre saisie"),
            QStringLiteral("EdAcompteNonSoumis"));
    if (soumis < 0)
        Refuser(Vue, QStringLiteral("Le montant de l'acompte soumis à TVA ne peut être négatif, veuillez vérifier votre saisie"),
            QStringLiteral("EdAcompteSoumis"));
    TField& code = Champ(Acompte, "DF_TYPE_TVA");
    // Since the sum has passed, the part not subject is the whole deposit. Another code, even a
    // VAT-free one such as 80, is replaced by 00 without a message, and the dataset goes into edit
    // only if the code differs.
    if (soumis == 0) {
        if (code.AsString() != codesSansTVA.first()) {
            MettreEnEdition(Acompte);
            code.SetAsString(codesSansTVA.first());
        }
    } else {
        if (code.AsString().trimmed().isEmpty() || codesSansTVA.contains(code.AsString()))
            Refuser(Vue,
                QStringLiteral("Le code de TVA est obligatoire lorsque vous saisissez un montant soumis à TVA, veuillez vérifier votre saisie"),
                QStringLiteral("EdTVA"));
        const QString facture = Champ(Acompte, "DF_FACT_ASS").AsString();
        TSQuery& lignes = MdFactures_AC->QrRechLigneTVA;
        // The query takes the invoice and the code together, so an empty result means that the
        // invoice does not use this code.
        Rouvrir(lignes, {{"DF_NUM", facture}, {"DF_TYPE_TVA", code.AsString()}});
        if (lignes.IsEmpty())
            Refuser(Vue,
                QStringLiteral("Le code de TVA renseigné doit être utilisé dans la facture associée à l'acompte, veuillez vérifier votre saisie"),
                QStringLiteral("EdTVA"));
        // The limit is inclusive: with 20.00 of VAT on the invoice at this code, a deposit bearing
        // 20.00 passes and one bearing 20.01 is refused.
        if (montant("DF_MONTANT_TVA") > arrondi(TVAFacture(facture, code.AsString()), 2))
            Refuser(Vue,
                QStringLiteral("Le montant de TVA de l'acompte est supérieur au montant de la TVA dans la facture, veuillez vérifier votre saisie"),
                QStringLiteral("EdTVA"));
    }
    // A true result means that the field is not filled in. Refuser is not used here: this code
    // adds no message of its own, it places the focus and aborts.
    if (ErreurChampAlphaNonRenseigne(Champ(Acompte, "DF_MODE_PAIEMENT"))) {
        Vue.Focaliser(QStringLiteral("EdModePaiement"));
        Abort();
    }
    if (ErreurChampAlphaNonRenseigne(Champ(Acompte, "BANQUE"))) {
        Vue.Focaliser(QStringLiteral("EdBanque"));
        Abort();
    }
}

TFrmAjoutModFacture_AC2::TFrmAjoutModFacture_AC2(const TModeleSaisieAcompte& Modele, QWidget* parent)
    : TFrmAjoutModFacture_AC(Modele, parent)
{
}

namespace {

// Built by a lambda called on the spot, so that the flags can be set one by one and the result
// still be const.
const TModeleSaisieAcompte modeleAC4 = [] {
    TModeleSaisieAcompte m(TEcranAcompte::AC4, "AjoutModFacture_AC4", QStringLiteral("Acompte"), QStringLiteral("Montant acompte TTC"));
    m.TVA = true;
    m.FactureAssociee = true;
    m.Parts = true;
    m.LibelleMode = QStringLiteral("Mode de règlement *");
    return m;
}();

} // namespace

TFrmAjoutModFacture_AC4::TFrmAjoutModFacture_AC4(QWidget* parent)
    : TFrmAjoutModFacture_AC2(modeleAC4, parent)
{
}

// The controls locked when a deposit is viewed. Those of Paiement are handled apart because they
// follow another rule: they stay open until the deposit is paid.
QStringList TFrmAjoutModFacture_AC4::Entrees() const
{
    return {QStringLiteral("EdAcompte"), QStringLiteral("EdAcompteNonSoumis"), QStringLiteral("EdAcompteSoumis"), QStringLiteral("EdTVA"),
        QStringLiteral("EdDateReglee")};
}

// Runs the preparation of the plain screen first, then sets the controls again when the list
// opened it. For another opener the states left by the base stand, and just the reverse-charge box
// and the hidden payment date are added.
void TFrmAjoutModFacture_AC4::PreparerSaisie()
{
    TFrmAjoutModFacture_AC::PreparerSaisie();
    TSQuery& facture = MdBaseFactDev->QrFacture;
    Rouvrir(facture, {{"DF_NUM", Valeur("DF_FACT_ASS")}, {"DF_TYPE", QStringLiteral("FA")}});
    // The emptiness test comes first: with no invoice found there is no field to read, and the
    // deposit counts as not reverse-charged.
    const bool autoLiquidation = !facture.IsEmpty() && Champ(facture, "AUTO_LIQUIDATION").AsString() == oui;
    CbAutoLiquidation->setChecked(autoLiquidation);
    if (ouverture_.Ouvreur == TOuvreurAcompte::Liste) {
        // A reverse-charged invoice bears no VAT: its deposit is all without it.
        const QString base = autoLiquidation ? QStringLiteral("Montant acompte HT") : QStringLiteral("Montant acompte TTC");
        LblAcompte->setText(base);
        LblAcompteNonSoumis->setText(base + QStringLiteral(" non soumis à TVA"));
        LblAcompteSoumis->setText(base + QStringLiteral(" soumis à TVA"));
        if (autoLiquidation) {
            MettreEnEdition(acompte_);
            Champ(acompte_, "DF_TYPE_TVA").SetAsString(QStringLiteral("00"));
        }
        if (!ouverture_.Visualisation) {
            ActiverTous({QStringLiteral("EdAcompte"), QStringLiteral("EdAcompteNonSoumis")}, true);
            // Under reverse charge these two stay locked, which keeps the code 00 set above and
            // leaves the amount to the part without VAT.
            ActiverTous({QStringLiteral("EdAcompteSoumis"), QStringLiteral("EdTVA")}, !autoLiquidation);
            ActiverTous(Paiement, true);
            MontrerEnregistrement(true);
        } else {
            // An unpaid deposit opened for viewing still takes its payment details and can be
            // saved with them.
            const bool regle = Valeur("DF_REGLEE") == oui;
            ActiverTous(Entrees(), false);
            ActiverTous(Paiement, !regle);
            MontrerEnregistrement(!regle);
        }
        PreparerAnnulation(Entrees());
    }
    LblDateReglee->hide();
    EdDateReglee->hide();
}

// The check reads the dataset and not the controls, so it comes after Ecrire. A refusal aborts out
// of this method, and then neither the save nor Terminer runs.
void TFrmAjoutModFacture_AC4::Enregistrer()
{
    Ecrire();
    VerifierRepartitionAcompte(acompte_, *this);
    MdFactures_AC->EnregistrerAcompte(true);
    Terminer();
}
