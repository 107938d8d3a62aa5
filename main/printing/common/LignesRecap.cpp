/*
 * Stacks the summary rows of a sales document and works out the amounts they show.
 * ImprimerMontantsRecap starts the cursor under the gross row; a printed row moves it down, while
 * a row that does not apply is removed and takes no space. PlacerNetRecap then puts the net row at
 * the cursor. PlacerMentionRemise and EncadrerRecapitulatif run after that, because they measure
 * from the bottom of the net row. Layouts with and without VAT reach the total and the discount by
 * different paths.
 */
#include "LignesRecap.h"

#include "CalculsDocument.h"
#include "ComposantsEdition.h"
#include "EditionVente.h"
#include "Etiquettes.h"
#include "FormatEdition.h"
#include "Formes.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "UPaiCom1.h"

namespace {

const QString F1 = QStringLiteral("### ### ##0.00 €");
const QString F2 = QStringLiteral("### ##0.00 €");
const QString Taux = QStringLiteral("#0.00 %");

bool Vrai(const TEditionVente& E, const char* Champ)
{
    return E.Document(Champ) == QLatin1String("T");
}

QString Option(const TEditionVente& E, const char* Champ)
{
    return E.TblFactOpt->IsEmpty() ? QString() : E.TblFactOpt->FieldByName(QString::fromLatin1(Champ)).AsString();
}

struct TFrais {
    double Dossier = 0, Port = 0, Escompte = 0;
    bool Imprimes = false;
};

// Prints the fee rows and returns the fees as entered. Only the printed amount loses its VAT, when
// the layout has VAT and TTC is set: a fee of 12 at a rate of 20 prints as 12 / 1.2 = 10, but the
// caller still gets 12.
TFrais ImprimerFrais(TEditionVente& E, TCurseurRecap& Curseur, bool TTC)
{
    TMdBaseFactDev& md = *MdBaseFactDev;
    TFrais frais{ReelOption(E, "DF_FRAIS_DOSSIER"), ReelOption(E, "DF_FRAIS_PORT"), ReelOption(E, "DF_ESCOMPTE")};
    // With VAT the fees print before it, whatever the document's entry mode.
    const auto horsTaxe
        = [&](double Frais, const char* Code) { return E.Membre.AvecTVA() && TTC ? Frais / (md.RechTauxTVA(Option(E, Code)) / 100 + 1) : Frais; };
    // The setting prints the row even for a zero fee; a fee above zero prints it whatever the
    // setting.
    if (ParamGeneraux->WFraisDossier() || frais.Dossier > 0) {
        ImprimerLigne(E, LigneFraisDossier, Curseur);
        Legende(E, LigneFraisDossier.Montant, MontantRecap(E, F1, horsTaxe(frais.Dossier, "DF_TYPE_TVA_DOSSIER")));
        frais.Imprimes = true;
    } else {
        RetirerLigne(E, LigneFraisDossier);
    }
    if (ParamGeneraux->WAppFraisPort() || frais.Port > 0) {
        ImprimerLigne(E, LigneFraisPort, Curseur);
        Legende(E, LigneFraisPort.Montant, MontantRecap(E, F1, horsTaxe(frais.Port, "DF_TYPE_TVA_PORT")));
        frais.Imprimes = true;
    } else {
        RetirerLigne(E, LigneFraisPort);
    }
    return frais;
}

} // namespace

void RetirerLigne(TEditionVente& E, const TLigneRecap& L)
{
    for (const char* nom : {L.Forme, L.Legende, L.Montant})
        E.Supprimer(nom);
}

void ColorerLigne(TEditionVente& E, const TLigneRecap& L, const QColor& Fond)
{
    for (const char* nom : {L.Forme, L.Legende, L.Montant})
        Colorer(E, nom, Fond);
}

void DeplacerLigne(TEditionVente& E, const TLigneRecap& L, int HautForme, int HautTextes)
{
    if (auto* forme = E.C<TQRPrintable>(L.Forme))
        forme->Top = HautForme;
    for (const char* nom : {L.Legende, L.Montant})
        if (auto* etiquette = E.C<TQRPrintable>(nom))
            etiquette->Top = HautTextes;
}

// Numero counts printed rows only, so the tint on even numbers keeps alternating when a row is
// left out. DecalageForme moves the frame alone: with Haut at 100 and an offset of 3, frame and
// texts both start at 103. The cursor moves by PasRecap whatever the offset.
void ImprimerLigne(TEditionVente& E, const TLigneRecap& L, TCurseurRecap& Curseur, int DecalageForme)
{
    ColorerLigne(E, L, !E.NoirEtBlanc && Curseur.Numero % 2 == 0 ? TeinteRecap : QColor(Qt::white));
    DeplacerLigne(E, L, Curseur.Haut + DecalageForme, Curseur.Haut + 3);
    Curseur.Haut += PasRecap;
    ++Curseur.Numero;
}

// With VAT the value is rounded to two decimals before formatting; without VAT the formatter gets
// it unrounded.
QString MontantRecap(const TEditionVente& E, const QString& Format, double Valeur)
{
    return TexteFormate(Format, E.Membre.AvecTVA() ? arrondi(Valeur, 2) : Valeur);
}

double ReelDocument(const TEditionVente& E, const char* Champ)
{
    return E.TblFactures.IsEmpty() ? 0 : E.TblFactures.FieldByName(QString::fromLatin1(Champ)).AsFloat();
}

double ReelOption(const TEditionVente& E, const char* Champ)
{
    return E.TblFactOpt == nullptr || E.TblFactOpt->IsEmpty() ? 0 : E.TblFactOpt->FieldByName(QString::fromLatin1(Champ)).AsFloat();
}

TMontantsRecap ImprimerMontantsRecap(TEditionVente& E, TCurseurRecap& Curseur)
{
    TMdBaseFactDev& md = *MdBaseFactDev;
    const bool tva = E.Membre.AvecTVA();
    const bool ttc = Vrai(E, "FACTURER_TTC");
    const QString numero = E.Document("DF_NUM");
    const QString type = E.Document("DF_TYPE");
    const QString typeRemise = E.Document("DF_TYPE_REMISE");
    const double dfRemise = ReelDocument(E, "DF_REMISE");
    const TLibellesEdition& l = E.Libelles;

    ColorerLigne(E, LigneBrut, E.NoirEtBlanc ? QColor(Qt::white) : TeinteRecap);
    // The gross row keeps its place and the others stack below it. If its frame is missing, the
    // cursor stays where the caller set it.
    if (const TQRPrintable* brut = E.C<TQRPrintable>(LigneBrut.Forme))
        Curseur.Haut = brut->Top + PasRecap;
    const TFrais frais = ImprimerFrais(E, Curseur, ttc);

    TMontantsRecap m;
    // The VAT as the breakdown prints it, rate by rate; the net before VAT what the total leaves.
    double totalTVA = 0;
    if (tva)
        md.CalculTotauxDocument(numero, type, typeRemise, E.Document("FACTURER_TTC"), dfRemise, totalTVA, m.TotalDocument);
    // Taken by subtraction, so that net and VAT add up to the printed total: 120 less 20 leaves
    // 100. Without VAT both figures are still zero here and netHT is not used.
    const double netHT = m.TotalDocument - totalTVA;

    // A positive value of a kind that is neither an amount nor a rate is no discount.
    m.RemiseGlobale = dfRemise > 0 && RemiseGlobale(typeRemise);
    const QString remFDD = Option(E, "REM_FDD");
    const QString remFDP = Option(E, "REM_FDP");
    const auto remiseCalculee
        = [&] { return md.CalculRemiseGlobale(typeRemise, remFDD, dfRemise, frais.Dossier, frais.Port, frais.Escompte, remFDP, ttc); };
    if (m.RemiseGlobale) {
        // The grouped layouts tell "sur HT" or "sur TTC" only beside a rate.
        const bool surBase = tva && (E.Membre.Genre != TGenreEdition::Regroupe || typeRemise == QLatin1String("P"));
        QString legende = surBase ? (ttc ? l.LibelleRemiseTTC : l.LibelleRemiseHT) : l.LibelleRemise;
        if (typeRemise == QLatin1String("P"))
            legende += QStringLiteral(" : ") + TexteFormate(Taux, tva ? arrondi(dfRemise, 2) : dfRemise);
        // With VAT the discount is what is left of the total once the lines and fees are taken
        // off: a total of 113, lines of 120 and fees of 3 and 2 give -12. A discount that lowers
        // the total thus already carries its minus sign, while the branch without VAT takes a
        // positive amount and negates it for printing.
        if (tva && ttc) {
            double montantTTC = 0, ht = 0, taxe = 0;
            md.MontantsFacture(numero, type, E.Document("FACTURER_TTC"), montantTTC, ht, taxe);
            m.MontantRemiseGlobale = m.TotalDocument - montantTTC - frais.Dossier - frais.Port;
        } else if (tva) {
            m.MontantRemiseGlobale = netHT - frais.Dossier - frais.Port - md.MontantHT(numero, type, false);
        } else {
            m.MontantRemiseGlobale = typeRemise == QLatin1String("M") ? ReelDocument(E, "MNT_REMISE") : remiseCalculee();
        }
        ImprimerLigne(E, LigneRemise, Curseur, 3);
        Legende(E, LigneRemise.Legende, legende);
        Legende(E, LigneRemise.Montant, MontantRecap(E, F1, tva ? m.MontantRemiseGlobale : -m.MontantRemiseGlobale));
    } else {
        RetirerLigne(E, LigneRemise);
    }

    if (tva) {
        // Type A has no net row; the cursor does not advance, so the next row takes its place.
        if (typeRemise != QLatin1String("A")) {
            ImprimerLigne(E, LigneNetHT, Curseur);
            Legende(E, LigneNetHT.Legende, l.LibelleTotalHTRemise);
            Legende(E, LigneNetHT.Montant, MontantRecap(E, F1, netHT));
        } else {
            RetirerLigne(E, LigneNetHT);
        }
        // Under reverse charge neither the VAT nor the total with VAT is printed, but
        // m.TotalDocument still goes back to the caller.
        if (!Vrai(E, "AUTO_LIQUIDATION")) {
            ImprimerLigne(E, LigneTVA, Curseur);
            Legende(E, LigneTVA.Legende, l.LibelleTotalTVA);
            Legende(E, LigneTVA.Montant, MontantRecap(E, F2, totalTVA));
            ImprimerLigne(E, LigneTTC, Curseur);
            Legende(E, LigneTTC.Montant, MontantRecap(E, F1, m.TotalDocument));
        } else {
            RetirerLigne(E, LigneTVA);
            RetirerLigne(E, LigneTTC);
        }
    } else {
        // Without VAT the total is built from its parts, the escompte being a percentage of MntHT.
        // With fees of 5 and 3, lines and MntHT at 100, a discount of 10 and an escompte of 2, it
        // is 5 + 100 - 10 - 2 + 3 = 96.
        m.TotalDocument = frais.Dossier + md.MontantHT(numero, type, ttc) - remiseCalculee() - frais.Escompte / 100 * md.MntHT + frais.Port;
        // The total row appears only when a discount or fee row stands between it and the gross
        // row.
        if (m.RemiseGlobale || frais.Imprimes) {
            ImprimerLigne(E, LigneTTC, Curseur);
            Legende(E, LigneTTC.Montant, MontantRecap(E, F1, m.TotalDocument));
        } else {
            RetirerLigne(E, LigneTTC);
        }
    }
    return m;
}

// Leaves the cursor where it is and keeps the row's colours; the texts sit 6 below the top of the
// frame.
void PlacerNetRecap(TEditionVente& E, const TCurseurRecap& Curseur)
{
    DeplacerLigne(E, LigneNet, Curseur.Haut, Curseur.Haut + 6);
}

void PlacerMentionRemise(TEditionVente& E, const TMontantsRecap& Montants)
{
    TMdBaseFactDev& md = *MdBaseFactDev;
    auto* mention = E.C<TQRLabel>("QrMentionRemise");
    const TQRPrintable* cadreNet = E.C<TQRPrintable>(LigneNet.Forme);
    if (!E.RemiseSurLignes && !Montants.RemiseGlobale) {
        E.Supprimer("QrMentionRemise");
        return;
    }
    if (mention == nullptr || cadreNet == nullptr)
        return;
    const int bas = Bas(*cadreNet);
    if (E.Membre.AvecTVA()) {
        // It prints blank: it only keeps its room under the net to pay.
        mention->Top = bas + (Montants.RemiseGlobale ? 3 : 5);
        mention->SetCaption(QString());
        return;
    }
    mention->Top = bas + 5;
    const QString numero = E.Document("DF_NUM");
    const double remiseLignes = E.RemiseSurLignes
        ? md.MontantRemise(numero, TypeDFCourant, Vrai(E, "FACTURER_TTC") ? QStringLiteral("T") : QStringLiteral("F"),
            E.TblFactures.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger())
        : 0;
    // Both discounts are positive amounts in this branch: 5 on the lines and 10 on the whole
    // document, against 150 before discount, give 15 and a rate of 10.
    const double montantMention = remiseLignes + (Montants.RemiseGlobale ? Montants.MontantRemiseGlobale : 0);
    const double horsRemise = md.MontantHorsRemise(numero, TypeDFCourant);
    // Nothing before the discount: no share of it to give.
    const double taux = horsRemise != 0 ? montantMention / horsRemise * 100 : 0;
    QString texte = E.Libelles.LibelleMentionRemise;
    // %S1 takes the amount and %S2 the rate, in either letter case; a caption without one of these
    // marks just leaves that figure out.
    texte.replace(QStringLiteral("%S1"), TexteFormate(F2, montantMention), Qt::CaseInsensitive);
    texte.replace(QStringLiteral("%S2"), TexteFormate(QStringLiteral("##0.00 %"), taux), Qt::CaseInsensitive);
    mention->SetCaption(texte);
}

void EcrireTotalBrut(TEditionVente& E)
{
    Legende(
        E, LigneBrut.Montant, MontantRecap(E, F1, MdBaseFactDev->MontantHT(E.Document("DF_NUM"), E.Document("DF_TYPE"), Vrai(E, "FACTURER_TTC"))));
}

void EncadrerRecapitulatif(TEditionVente& E, const char* Titre)
{
    auto* cadre = E.C<TQRShape>("QrShapeRecap");
    const TQRPrintable* titre = E.C<TQRPrintable>(Titre);
    const TQRPrintable* net = E.C<TQRPrintable>(LigneNet.Forme);
    if (cadre == nullptr || titre == nullptr || net == nullptr)
        return;
    // A title at 10 and 200 wide gives a frame from 8 to 211. Top must be set before Height, which
    // is measured from it so that the frame ends one pixel below the net row.
    cadre->Left = titre->Left - 2;
    cadre->Width = titre->Width + 3;
    cadre->Top = titre->Top - 1;
    cadre->Height = Bas(*net) - cadre->Top + 1;
}

void EncadrerModalites(TEditionVente& E)
{
    auto* cadre = E.C<TQRPrintable>("QrShapeMdP");
    const TQRPrintable* titre = E.C<TQRPrintable>("PdfShapeModalites");
    if (cadre == nullptr || titre == nullptr)
        return;
    cadre->Left = titre->Left - 1;
    cadre->Width = titre->Width + 3;
    cadre->Top = titre->Top - 1;
    // The order of the names matters: the frame ends one pixel below the item picked here, with
    // the title, known to exist at this point, as the last resort.
    const TQRPrintable* dernier = Premier(E, {"QrPdfPenalites", "QrPdfModePaiement", "QrPdfDatePaiement", "PdfShapeModalites"});
    cadre->Height = Bas(*dernier) - cadre->Top + 1;
}
