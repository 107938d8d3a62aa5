/*
 * Keeps the derived boxes of a return in step while it is edited, for the computed record and for
 * its forced view. Writing a field runs its rule, which writes further boxes whose own rules run
 * in turn, from the taxes down to the amount to pay or the credit to carry. Both views share the
 * same formulas, but the forced one has fewer rules on its derived boxes, so with Forcees several
 * routines call the next step themselves. Saving the forced view passes the checks first, then
 * updates the list of returns, and both are validated together.
 */
#include "MDeclaTVACA12.h"

#include "ControlesCA12.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"
#include "VuesDeclaTVACA12.h"

using donnees::Champ;
using donnees::MettreEnEdition;
using donnees::S;

namespace {

// The section for negative numbers has no minus sign: a balance of -250 shows as 250, and the
// caption beside it has to say that it is a credit.
const QString FormatSolde = QStringLiteral("### ##0;### ##0;0");

double V(const TDataSet& D, const char* Nom)
{
    return Champ(D, Nom).AsFloat();
}

void Ecrire(TDataSet& D, const char* Nom, double Valeur)
{
    Champ(D, Nom).SetAsFloat(Valeur);
}

// The 39 assimilated taxes of box 55 and the taxes of boxes 76 to 82.
const char* const TaxesAssimilees[] = {"CASE_36T", "CASE_37", "CASE_39T", "CASE_40T", "CASE_41", "CASE_42T", "CASE_43T", "CASE_44T", "CASE_45T",
    "CASE_46T", "CASE_47T", "CASE_4A", "CASE_4B", "CASE_4C", "CASE_4D", "CASE_4E", "CASE_4F", "CASE_4IT", "CASE_4JT", "CASE_4K", "CASE_4L",
    "CASE_4MT", "CASE_60A", "CASE_60B", "CASE_61", "CASE_62", "CASE_63T", "CASE_64T", "CASE_65", "CASE_66", "CASE_67T", "CASE_68T", "CASE_69T",
    "CASE_70T", "CASE_71T", "CASE_72T", "CASE_73T", "CASE_74", "CASE_75", "CASE_76T", "CASE_77T", "CASE_78T", "CASE_79T", "CASE_80T", "CASE_82T",
    "CASE_76AT", "CASE_77AT", "CASE_78AT", "CASE_76BT", "CASE_77BT", "CASE_78BT"};

// The bases, counts and taxes of the assimilated-tax boxes, whose forcing sets box 55 again.
QStringList ChampsAssimiles()
{
    // Each code of the first list stands for two fields, "36" giving CASE_36 and CASE_36T; those
    // of the second list are a single amount.
    QStringList champs;
    for (const char* base : {"36", "39", "40", "42", "43", "44", "45", "46", "47", "4I", "4J", "4M", "63", "64", "67", "68", "69", "70", "71", "72",
             "73", "76", "77", "78", "79", "80", "81", "82", "76A", "77A", "78A", "76B", "77B", "78B"})
        champs << QStringLiteral("CASE_") + QString::fromLatin1(base) << QStringLiteral("CASE_") + QString::fromLatin1(base) + QStringLiteral("T");
    for (const char* montant : {"37", "41", "4A", "4B", "4C", "4D", "4E", "4F", "4K", "4L", "60A", "60B", "61", "62", "65", "66", "74", "75"})
        champs << QStringLiteral("CASE_") + QString::fromLatin1(montant);
    return champs;
}

// Replaces the rule a field already had, so a field named in two calls would keep just the later
// one. The rule is copied into each field, as the caller's function object is gone after the call.
void Lier(TDataSet& D, std::initializer_list<const char*> Champs, const std::function<void()>& Regle)
{
    for (const char* nom : Champs)
        Champ(D, nom).OnValidate = [Regle](TField&) { Regle(); };
}

} // namespace

// Rules chain by their writes: a change of box 23 sets 26, then 28 and 29, then 33 to 35 and the
// DM boxes. The chain ends on boxes without a rule, such as 52, 56 and 57. A new rule must not
// write back to a box that leads to it, or the writes would never end.
void TMdDeclaTVACA12::LierRegles()
{
    TDataSet& d = TblDeclaCA12;
    // The declared boxes show in whole euros, the taxes to the cent as they are.
    for (int i = 0; i < d.FieldCount(); ++i) {
        TField& champ = d.Fields(i);
        const QString& nom = champ.FieldName();
        if ((nom.startsWith(QStringLiteral("CASE_")) || nom.startsWith(QStringLiteral("DM_"))) && !nom.endsWith(QStringLiteral("_NA")))
            champ.OnGetText = [](TField& Champ, QString& Texte, bool Affichage) {
                Texte = Affichage ? FormatFloat(FormatCaseCA12, Champ.AsFloat()) : TexteSaisieMontant(Champ.AsFloat());
            };
    }
    Lier(d, {"CASE_11T", "CASE_12T", "CASE_15"}, [this, &d] { CalculCase57(d); });
    // Box 19 has no rule of its own, so whatever changes it must also bring 28 and 29 up to date.
    Lier(d, {"CASE_16", "CASE_17", "CASE_18", "CASE_AD"}, [this, &d] {
        CalculCase19(d, false);
        CalculCases28et29(d);
        CalculCase57(d);
    });
    Lier(d, {"CASE_20", "CASE_21"}, [this, &d] { CalculCase22(d, false); });
    Lier(d, {"CASE_22", "CASE_23", "CASE_24", "CASE_25", "CASE_AE"}, [this, &d] {
        CalculCase26(d, false);
        CalculCase57(d);
    });
    // DM_E is computed here as well as through DM_C: a credit in box 29 going from 100 to 120
    // leaves DM_A and DM_C at zero, yet changes what is carried.
    Lier(d, {"CASE_28", "CASE_29", "CASE_30"}, [this, &d] {
        CalculCases33a35(d);
        CalculDMA(d, false);
        CalculDME(d);
    });
    Lier(d, {"CASE_33"}, [this, &d] { CalculCase54(d, false); });
    Lier(d, {"CASE_34"}, [this, &d] { CalculDMB(d, false); });
    Lier(d, {"CASE_35"}, [this, &d] { CalculCase49(d); });
    // With 900 in DM_E and 600 in box 51, box 52 gets the other 300. A box 51 of zero or less
    // counts as nothing carried, and box 52 takes the whole of DM_E.
    Lier(d, {"CASE_51"}, [&d] { Ecrire(d, "CASE_52", V(d, "CASE_51") > 0 ? V(d, "DM_E") - V(d, "CASE_51") : V(d, "DM_E")); });
    Lier(d, {"CASE_54", "CASE_55"}, [this, &d] { CalculCase56(d, false); });
    Lier(d, {"CASE_AC1_A", "CASE_AC1_B", "CASE_AC2_A", "CASE_AC2_B"}, [this, &d] { CalculCase30(d); });
    Lier(d, {"DATE_DEBUT"}, [this] { RegleDates(true); });
    Lier(d, {"DATE_FIN"}, [this] { RegleDates(false); });
    Lier(d, {"DM_A", "DM_B"}, [this, &d] { CalculDMC(d, false); });
    Lier(d, {"DM_C"}, [this, &d] { CalculDME(d); });
    Lier(d, {"DM_D"}, [this] { RegleRemboursement(); });
    // A DM_E of zero or less leaves box 51 as it was, which is why CalculRecapitulatif empties 51
    // and 52 before its last step.
    Lier(d, {"DM_E"}, [&d] {
        if (V(d, "DM_E") > 0)
            Ecrire(d, "CASE_51", V(d, "DM_E"));
    });
}

// Boxes 22, 54, 55, DM_A and DM_B have no rule in this view. Their routines take Forcees and call
// the next one directly; without that flag the change would stop there.
void TMdDeclaTVACA12::LierReglesForcees()
{
    TDataSet& f = TblDeclaTVACA12Forcer;
    Lier(f,
        {"CASE_5AT", "CASE_06T", "CASE_6CT", "CASE_07T", "CASE_08T", "CASE_8BT", "CASE_09T", "CASE_10T", "CASE_AAT", "CASE_ABT", "CASE_11T",
            "CASE_12T", "CASE_13T", "CASE_14T"},
        [this, &f] {
            CalculCase16Forcer();
            CalculCase57(f);
        });
    Lier(f, {"CASE_15"}, [this, &f] { CalculCase57(f); });
    Lier(f, {"CASE_16"}, [this, &f] {
        CalculCase19(f, true);
        CalculCases28et29(f);
        CalculCase57(f);
    });
    Lier(f, {"CASE_17", "CASE_18", "CASE_AD"}, [this, &f] {
        CalculCase19(f, true);
        CalculCases28et29(f);
    });
    Lier(f, {"CASE_20", "CASE_21"}, [this, &f] {
        CalculCase22(f, true);
        CalculCases28et29(f);
        CalculCase57(f);
    });
    // In the forced view CalculCase26 stops at box 26, so 28 and 29 are set from here; for the
    // computed record it does so itself.
    Lier(f, {"CASE_23", "CASE_24", "CASE_25", "CASE_AE"}, [this, &f] {
        CalculCase26(f, true);
        CalculCases28et29(f);
    });
    Lier(f, {"CASE_28", "CASE_29"}, [this, &f] {
        CalculCases33a35(f);
        CalculDMA(f, true);
        CalculDME(f);
    });
    Lier(f, {"CASE_30"}, [this, &f] { CalculCases33a35(f); });
    Lier(f, {"CASE_33"}, [this, &f] { CalculCase54(f, true); });
    Lier(f, {"CASE_34"}, [this, &f] { CalculDMB(f, true); });
    Lier(f, {"CASE_35"}, [this, &f] { CalculCase49(f); });
    // Bases and counts are bound along with the taxes, although box 55 adds up tax amounts: typing
    // any of them computes the total again.
    for (const QString& nom : ChampsAssimiles())
        f.FieldByName(nom).OnValidate = [this, &f](TField&) { CalculCase55(f, true); };
    Lier(f, {"CASE_AC1_A", "CASE_AC1_B", "CASE_AC2_A", "CASE_AC2_B"}, [this, &f] { CalculCase30(f); });
    Lier(f, {"DM_C"}, [this, &f] { CalculDME(f); });
    Lier(f, {"DM_D"}, [this, &f] {
        CalculDME(f);
        CalculCase50(f);
    });
}

// The view is null while its window is closed, and the balance is then simply not shown.
void TMdDeclaTVACA12::AfficherSolde(TVueSoldeCA12* Vue, const QString& Libelle, double Montant, const QString& Format)
{
    if (Vue)
        Vue->AfficherSolde(Libelle, FormatFloat(Format, Montant));
}

// Changing either date computes the whole return again, after copying both dates to the current
// row of the list. Since the computation starts with RazCases, amounts typed in the boxes are
// lost, CASE_AE excepted.
void TMdDeclaTVACA12::RegleDates(bool Debut)
{
    TMdDeclaTVA& md = Declarations();
    TSQuery& liste = md.TblListeDeclaTVA;
    const QDate debut = Champ(TblDeclaCA12, "DATE_DEBUT").AsDateTime().date();
    const QDate fin = Champ(TblDeclaCA12, "DATE_FIN").AsDateTime().date();
    MettreEnEdition(liste);
    Champ(liste, "DATE_DEBUT").SetValue(Champ(TblDeclaCA12, "DATE_DEBUT").Value());
    Champ(liste, "DATE_FIN").SetValue(Champ(TblDeclaCA12, "DATE_FIN").Value());
    const bool debit = ParamGeneraux && ParamGeneraux->WGestionTVA() == QStringLiteral("D");
    const QDate debutListe = Champ(liste, "DATE_DEBUT").AsDateTime().date();
    const QDate finListe = Champ(liste, "DATE_FIN").AsDateTime().date();
    // The balance has to come before MONTANT_DU is written below, because it is what fills
    // TVACollectee and TVADeductible.
    if (debit)
        CalculSoldeTVADebit(debutListe, finListe);
    else
        CalculSoldeTVAEncaissement(debutListe, finListe);
    MettreEnEdition(liste);
    Champ(liste, "MONTANT_DU").SetAsFloat(md.TVACollectee - md.TVADeductible);
    md.MajPaiementDeclaration();
    if (debit)
        CalculCasesDebit(debut, fin);
    else
        CalculCasesEncaissement(debut, fin);
    // The credit carried counts in the displayed balance but not in MONTANT_DU: 1000 collected,
    // 1200 deductible and 300 carried give -500, shown as a credit of 500. Displaying it last
    // replaces what boxes 56 and DM_C may have shown during the computation.
    const double solde = md.TVACollectee - md.TVADeductible - md.CreditReporte;
    AfficherSolde(VuePreparation, solde >= 0 ? S("TVA due") : S("Crédit de TVA disponible"), solde,
        Debut ? FormatSolde : QStringLiteral("### ##0.00;### ##0.00;0"));
}

void TMdDeclaTVACA12::RegleRemboursement()
{
    TDataSet& d = TblDeclaCA12;
    const double maximum = V(d, "DM_C");
    const double demande = V(d, "DM_D");
    // The refusal comes before any box is written, and Abort leaves the rule by an exception, so
    // the lines below do not run.
    if (maximum < demande) {
        MessageDlgErreur(S("Le montant du remboursement demandé ne peut-être supérieur au montant maximal remboursable"));
        Abort();
    }
    Ecrire(d, "CASE_50", demande);
    // Box 51 goes before 52, because its rule writes 52. With a maximum of 1000 and a request of
    // 400, box 50 gets 400 and 51 gets 600; DM_E then becomes 600 when box 29 holds no small
    // credit, and 52 ends at zero.
    Ecrire(d, "CASE_51", maximum == demande ? 0 : maximum - demande);
    Ecrire(d, "CASE_52", 0);
    CalculDME(d);
}

void TMdDeclaTVACA12::CalculCase16Forcer()
{
    TDataSet& f = TblDeclaTVACA12Forcer;
    double taxes = 0;
    for (const char* taxe : {"CASE_5AT", "CASE_06T", "CASE_6CT", "CASE_07T", "CASE_08T", "CASE_09T", "CASE_10T", "CASE_AAT", "CASE_ABT", "CASE_ACT",
             "CASE_11T", "CASE_12T", "CASE_13T", "CASE_14T"})
        taxes += V(f, taxe);
    Ecrire(f, "CASE_16", taxes);
    CalculCase19(f, true);
}

// The computed record keeps two totals, one from the cents and one from the rounded taxes: with
// 31.20 in CASE_16_NA, 30 in CASE_16 and 5 in box 17, they are 36.20 and 35. The forced view has
// just the rounded one and leaves the cent field alone.
void TMdDeclaTVACA12::CalculCase19(TDataSet& D, bool Forcees)
{
    const double ajouts = V(D, "CASE_17") + V(D, "CASE_18") + V(D, "CASE_AD");
    if (Forcees) {
        Ecrire(D, "CASE_19", arrondi(V(D, "CASE_16") + ajouts, 0));
        return;
    }
    Ecrire(D, "CASE_19_NA", arrondi(V(D, "CASE_16_NA") + ajouts, 2));
    Ecrire(D, "CASE_19", V(D, "CASE_16") + ajouts);
}

void TMdDeclaTVACA12::CalculCase22(TDataSet& D, bool Forcees)
{
    Ecrire(D, "CASE_22", V(D, "CASE_20") + V(D, "CASE_21"));
    if (Forcees)
        CalculCase26(D, true);
}

// For the computed record the sum is kept to the cent and to the euro, 1200.45 giving 1200.45 and
// 1200. The forced view writes the sum unrounded.
void TMdDeclaTVACA12::CalculCase26(TDataSet& D, bool Forcees)
{
    const double total = V(D, "CASE_22") + V(D, "CASE_23") + V(D, "CASE_24") + V(D, "CASE_25") + V(D, "CASE_AE");
    if (Forcees) {
        Ecrire(D, "CASE_26", total);
        return;
    }
    Ecrire(D, "CASE_26_NA", arrondi(total, 2));
    Ecrire(D, "CASE_26", arrondi(total, 0));
    CalculCases28et29(D);
}

void TMdDeclaTVACA12::CalculCases28et29(TDataSet& D)
{
    // One of the two boxes ends at zero: 1000 in box 19 against 1200 in 26 gives a credit of 200
    // in 29 and 0 in 28. Between the writes both may hold an amount and the rules run on that
    // passing state; the second write settles it.
    const double due = V(D, "CASE_19") - V(D, "CASE_26");
    if (due > 0) {
        Ecrire(D, "CASE_28", due);
        Ecrire(D, "CASE_29", 0);
    } else {
        Ecrire(D, "CASE_29", -due);
        Ecrire(D, "CASE_28", 0);
    }
}

void TMdDeclaTVACA12::CalculCase30(TDataSet& D)
{
    // Takes the second field of each deposit off the first: 500 and 0 for July with 400 and 100
    // for December give 800.
    Ecrire(D, "CASE_30", V(D, "CASE_AC1_A") - V(D, "CASE_AC1_B") + V(D, "CASE_AC2_A") - V(D, "CASE_AC2_B"));
}

void TMdDeclaTVACA12::CalculCases33a35(TDataSet& D)
{
    // Box 33 is what remains to pay and 34 what the deposits paid in excess. With no credit in 29,
    // a tax of 1000 and deposits of 800 give 200 in 33 and 0 in 34; a tax of 400 and deposits of
    // 500 give 0 and 100.
    const double reste = V(D, "CASE_28") - (V(D, "CASE_29") + V(D, "CASE_30"));
    Ecrire(D, "CASE_33", reste > 0 ? reste : 0);
    const double excedent = V(D, "CASE_30") - V(D, "CASE_28");
    Ecrire(D, "CASE_34", excedent > 0 ? excedent : 0);
    const double m = std::max(V(D, "CASE_29") + V(D, "CASE_34"), 0.0);
    const double w = std::max(V(D, "CASE_29") + V(D, "CASE_30"), 0.0);
    Ecrire(D, "CASE_35", std::max(m, w));
}

void TMdDeclaTVACA12::CalculCase49(TDataSet& D)
{
    Ecrire(D, "CASE_49", V(D, "CASE_35"));
}

void TMdDeclaTVACA12::CalculCase50(TDataSet& D)
{
    Ecrire(D, "CASE_50", V(D, "DM_D"));
}

void TMdDeclaTVACA12::CalculCase54(TDataSet& D, bool Forcees)
{
    // In the computed record this write reaches box 56 through the rule of 54; the forced view has
    // no such rule, hence the direct call.
    Ecrire(D, "CASE_54", V(D, "CASE_33"));
    if (Forcees)
        CalculCase56(D, true);
}

void TMdDeclaTVACA12::CalculCase55(TDataSet& D, bool Forcees)
{
    double taxes = 0;
    for (const char* taxe : TaxesAssimilees)
        taxes += V(D, taxe);
    Ecrire(D, "CASE_55", taxes);
    if (Forcees)
        CalculCase56(D, true);
}

void TMdDeclaTVACA12::CalculCase56(TDataSet& D, bool Forcees)
{
    Ecrire(D, "CASE_56", V(D, "CASE_54") + V(D, "CASE_55"));
    // Nothing is displayed for a total of zero, so the window keeps its last caption. The cast
    // gives both branches the common base type, as the two view classes are distinct.
    if (V(D, "CASE_56") > 0)
        AfficherSolde(Forcees ? static_cast<TVueSoldeCA12*>(VueForcer) : VuePreparation, S("TVA due"), V(D, "CASE_56"), FormatSolde);
}

void TMdDeclaTVACA12::CalculCase57(TDataSet& D)
{
    // With 1000 in box 16, 100 in 11T, 50 in 15 and 200 in 22, the result is 650. It can go below
    // zero and is written as it is.
    Ecrire(D, "CASE_57", V(D, "CASE_16") - (V(D, "CASE_11T") + V(D, "CASE_12T") + V(D, "CASE_15") + V(D, "CASE_22")));
}

void TMdDeclaTVACA12::CalculDMA(TDataSet& D, bool Forcees)
{
    // The threshold is inclusive: a credit of 150 is refundable in full, one of 149 gives zero.
    // The excess of deposits in DM_B has no such threshold.
    Ecrire(D, "DM_A", V(D, "CASE_29") >= 150 ? V(D, "CASE_29") : 0);
    if (Forcees)
        CalculDMC(D, true);
}

void TMdDeclaTVACA12::CalculDMB(TDataSet& D, bool Forcees)
{
    Ecrire(D, "DM_B", V(D, "CASE_34"));
    if (Forcees)
        CalculDMC(D, true);
}

void TMdDeclaTVACA12::CalculDMC(TDataSet& D, bool Forcees)
{
    Ecrire(D, "DM_C", V(D, "DM_A") + V(D, "DM_B"));
    if (V(D, "DM_C") > 0)
        AfficherSolde(Forcees ? static_cast<TVueSoldeCA12*>(VueForcer) : VuePreparation, S("Crédit de TVA"), V(D, "DM_C"), FormatSolde);
}

void TMdDeclaTVACA12::CalculDME(TDataSet& D)
{
    // A credit under 150 euros is not refundable: it is carried.
    const double credit = V(D, "CASE_29");
    // With 120 in box 29 and 30 in DM_B, DM_C is 30 and, nothing being requested, 150 is carried.
    // With 500 in 29, nothing in DM_B and 200 requested, 300 is carried.
    Ecrire(D, "DM_E", V(D, "DM_C") - V(D, "DM_D") + (credit >= 150 ? 0 : credit));
}

// Runs before the forced record is written, so a refusal stops the save. The checks come ahead of
// any change to the list, which a refused save therefore leaves untouched.
void TMdDeclaTVACA12::TblDeclaTVACA12ForcerBeforePost(TDataSet& Forcer)
{
    TCases cases;
    for (int i = 0; i < Forcer.FieldCount(); ++i) {
        const TField& champ = Forcer.Fields(i);
        if (champ.FieldName().startsWith(QStringLiteral("CASE_")))
            cases.insert(champ.FieldName(), champ.AsFloat());
    }
    if (const auto refus = ControlerCA12(cases)) {
        MessageDlgErreur(refus->Message);
        if (VueForcer)
            VueForcer->FocaliserSaisie(refus->Controle);
        Abort();
    }
    // What is due is the forced total to pay, less what was paid already.
    TMdDeclaTVA& md = Declarations();
    // The amount due is set first, then the payment update runs, and SOLDE is read after it. The
    // balance is copied into the forced record here so that it goes out with the same post.
    MettreEnEdition(md.TblListeDeclaTVA);
    Champ(md.TblListeDeclaTVA, "MONTANT_DU").SetAsFloat(V(Forcer, "CASE_56"));
    md.MajPaiementDeclaration();
    Champ(Forcer, "SOLDE_DECLARATION").SetAsFloat(V(md.TblListeDeclaTVA, "SOLDE"));
    md.PosterListeGroupee();
}

void TMdDeclaTVACA12::TblDeclaTVACA12ForcerAfterPost(TDataSet&)
{
    // By now both datasets are posted, the list from the BeforePost handler and the forced view by
    // the post that led here, so their updates can be validated in one go.
    ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&Declarations().TblListeDeclaTVA, &TblDeclaTVACA12Forcer});
}
