/*
 * Lays out the foot of the printed page in two stages. ConstruirePiedPage creates the components
 * from the design tables and applies the variant's deltas; RemplirPiedPage later writes the
 * captions, removes what this document does not print and moves the rest into place. ChargerEntite
 * looks up a component of the first stage, so it has to come after it. Sales documents and deposit
 * invoices pass through PiedDePage, the other members through PiedAvoir. Components are found by
 * name on the shared TEditionVente, and a removed one is simply not found, so removals come before
 * the placing that depends on them.
 */
#include "PiedPage.h"

#include "ComposantsEdition.h"
#include "EditionVente.h"
#include "Etiquettes.h"
#include "Formes.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "Placement.h"
#include "Tampons.h"
#include "TexteRiche.h"

#include <QStringList>

#include <algorithm>

namespace {

// LblPage, LblPageNumber and LblPageSur form one line of text. They sit in separate tables because
// Ajouter creates one component class per table, and the number is a TQRSysData while the other
// two are labels.
const TDessin mentions[] = {{"LblTitreAss", 217, 23, Ajuste, 12, 6, Gras, taLeftJustify, "Assurance professionnelle"},
    {"LblAssurancePro", 233, 37, 496, 12, 6}, {"LblAssNumContrat", 233, 52, 496, 12, 6},
    {"QrTVANonApplic", 217, 72, 164, 12, 6, Normal, taLeftJustify, "TVA non applicable art. 293 B du CGI"},
    {"QrMembreCGA", 384, 72, Ajuste, 12, 6, Normal, taLeftJustify,
        "Membre d'une association agréée, le réglement des factures par chèque est accepté."},
    {"LblRCS", 216, 86, Ajuste, 12, 6}, {"LblSiret", 1, 105, 728, 12, 6, Normal, taCenter}, {"LblEdite", 5, 121, Ajuste, 12, 6, Italique},
    {"LblPage", 664, 120, Ajuste, 12, 6, Normal, taLeftJustify, "Page "}};
const TDessin numeroPage[] = {{"LblPageNumber", 695, 120, 13, 12, 6, Normal, taRightJustify}};
const TDessin pagesSur[] = {{"LblPageSur", 711, 120, 11, 12, 6}};
const TDessin cadrePapillon[] = {{"QrShapePapillon", 2, 23, 209, 81}};
const TDessin ciseaux[] = {{"ImgCiseau", 5, 6, 24, 27}};
const TDessin papillon[] = {{"LblPapillon", 5, 3, 257, 12, 7, Normal, taLeftJustify, "Papillon à découper et à joindre à votre règlement"},
    {"LblDatePapillon", 6, 32, 44, 12, 7, Normal, taLeftJustify, "Date :"}, {"DatePapillon", 54, 32, 150, 12, 7, Normal, taRightJustify},
    {"LblClientPapillon", 7, 50, 43, 12, 7, Normal, taLeftJustify, "Client :"}, {"ClientPapillon", 54, 50, 150, 12, 7, Normal, taRightJustify},
    {"LblFacturePapillon", 7, 67, 43, 12, 7, Normal, taLeftJustify, "Facture :"}, {"FacturePapillon", 54, 67, 150, 12, 7, Normal, taRightJustify},
    {"LblMontantPapillon", 7, 85, 43, 12, 7, Normal, taLeftJustify, "Montant :"}, {"MontantPapillon", 54, 85, 150, 12, 7, Normal, taRightJustify}};
const TDessin textePied[] = {{"EdPiedDePage", 7, 194, 450, 64}};

// The labels of the mentions: 14 high in the PDF layouts, whose lines fall lower.
const TPlacement mentionsPdf[] = {{"LblTitreAss", 217, 23, Ajuste, 14}, {"LblAssurancePro", 233, 37, 496, 14}, {"LblAssNumContrat", 233, 52, 496, 14},
    {"QrTVANonApplic", 217, 72, Ajuste, 14}, {"QrMembreCGA", 384, 72, Ajuste, 14}, {"LblRCS", 216, 86, Ajuste, 14}, {"LblSiret", 1, 105, 728, 14},
    {"LblEdite", 5, 121, Ajuste, 14}, {"LblPage", 664, 120, Ajuste, 14}, {"LblPageNumber", 695, 120, 13, 14}, {"LblPageSur", 711, 120, 11, 14}};
// Fitting this label to its text matters beyond its own look: PlacerMentions puts QrMembreCGA just
// after its right edge, so its width decides where that line starts.
const TPlacement tvaAjustee[] = {{"QrTVANonApplic", 217, 72, Ajuste, 12}};
const TPlacement papillonEnHaut[] = {{"LblPapillon", 5, 0, 257, 12}};
const TPlacement cadreSansTVA[] = {{"QrShapePapillon", 2, 23, 209, 80}, {"EdPiedDePage", 6, 194, 450, 64}};
const TPolice policesImpPdf[] = {{"LblEdite", 7}, {"LblSiret", 7}, {"LblPapillon", 8}};
// Rows are applied in order and several can match one variant. vImpPdf takes four of them: the
// 14-high labels, the raised coupon title, the 80-high frame and the larger fonts. vImpressionTVA
// matches none and keeps the design tables as they are.
const TDelta deltas[] = {{vPdfTVA | vImpPdfTVA | vImpPdf, mentionsPdf}, {vImpression | vPdf, tvaAjustee},
    {vPdfTVA | vImpression | vPdf | vImpPdf, papillonEnHaut}, {vImpression | vImpPdf, cadreSansTVA}, {vImpPdf, {}, policesImpPdf}};

// The grouped layouts' footer: labels 14 high (12 without VAT), the page number at the right end.
const TDessin mentionsRegroupe[] = {{"LblAssurancePro", 233, 37, 496, 14, 6, Normal, taLeftJustify, "Assurance Professionnelle "},
    {"QrTVANonApplic", 216, 73, Ajuste, 14, 6, Normal, taLeftJustify, "TVA non applicable art. 293 B du CGI"},
    {"LblEdite", 5, 118, Ajuste, 14, 6, Italique, taLeftJustify, "édité le "}, {"LblSiret", 2, 105, 755, 14, 6, Normal, taCenter, "SIRET"},
    {"QrMembreCGA", 428, 73, Ajuste, 14, 6, Normal, taLeftJustify,
        "Membre d'une association agréée, le réglement des factures par chèque est accepté."},
    {"LblAssNumContrat", 233, 52, 496, 14, 6, Normal, taLeftJustify, "Assurance Professionnelle "},
    {"LblTitreAss", 217, 23, Ajuste, 14, 6, Gras, taLeftJustify, "Assurance Professionnelle "}, {"LblRCS", 216, 86, Ajuste, 15, 6},
    {"LblPage", 688, 117, Ajuste, 14, 6, Normal, taLeftJustify, "Page n°"}};
const TDessin papillonRegroupe[] = {{"LblPapillon", 5, 0, 257, 17, 7, Normal, taLeftJustify, "Papillon à découper et à joindre à votre règlement"},
    {"LblDatePapillon", 6, 32, 44, 15, 7, Normal, taRightJustify, "Date :"}, {"DatePapillon", 54, 32, 150, 15, 7, Normal, taRightJustify},
    {"ClientPapillon", 54, 50, 150, 15, 7, Normal, taRightJustify}, {"LblClientPapillon", 7, 50, 43, 15, 7, Normal, taRightJustify, "Client :"},
    {"LblFacturePapillon", 7, 67, 43, 15, 7, Normal, taRightJustify, "Facture :"}, {"FacturePapillon", 54, 67, 150, 15, 7, Normal, taRightJustify},
    {"MontantPapillon", 54, 85, 150, 15, 7, Normal, taRightJustify}, {"LblMontantPapillon", 7, 85, 43, 15, 7, Normal, taRightJustify, "Montant :"}};
const TDessin numeroPageRegroupe[] = {{"LblPageNumber", 719, 117, 13, 14, 6, Normal, taRightJustify}};
const TDessin pagesSurRegroupe[] = {{"LblPageSur", 735, 117, 11, 14, 6}};

const TPlacement siretRegroupe745[] = {{"LblSiret", 2, 105, 745, 14}};
const TPlacement piedRegroupeSansTVA[] = {{"LblAssurancePro", 233, 37, 496, 12}, {"QrTVANonApplic", 216, 73, Ajuste, 12},
    {"LblEdite", 5, 118, Ajuste, 12}, {"LblSiret", 2, 105, 745, 12}, {"QrMembreCGA", 428, 73, Ajuste, 12}, {"LblAssNumContrat", 233, 52, 496, 12},
    {"LblTitreAss", 217, 23, Ajuste, 12}, {"LblPage", 688, 117, Ajuste, 12}, {"LblPageNumber", 719, 117, 13, 12}, {"LblPageSur", 735, 117, 11, 12},
    {"EdPiedDePage", 10, 189, 450, 64}};
const TPlacement siretRegroupePdf[] = {{"LblSiret", 2, 105, 748, 12}};
// The order counts for vPdf, which matches the last two rows: LblSiret goes from its design width
// of 755 to 745, then to 748. Swapping the rows would leave it at 745.
const TDelta deltasRegroupe[] = {{vPdfTVA, siretRegroupe745}, {vImpression | vPdf | vImpPdf, piedRegroupeSansTVA}, {vPdf, siretRegroupePdf}};

// A sales family's footer: its tables, the rows its members change, and its coupon frame.
struct TDessinPied {
    // The spans only point at the constant tables above, which have static storage, so a
    // TDessinPied owns nothing and can be bound by reference.
    std::span<const TDessin> Papillon, Mentions, NumeroPage, PagesSur;
    std::span<const TDelta> Deltas;
    bool CadreBordsPointilles; // the frame's top and right edges also drawn dotted, 2 wide
};
const TDessinPied piedVente = {papillon, mentions, numeroPage, pagesSur, deltas, true};
const TDessinPied piedRegroupe = {papillonRegroupe, mentionsRegroupe, numeroPageRegroupe, pagesSurRegroupe, deltasRegroupe, false};

// The credit notes' footer: no coupon, no footer text; the lines stack from the top of the band.
const TDessin mentionsAvoir[] = {{"LblTitreAss", 0, 0, Ajuste, 12, 6, Gras, taLeftJustify, "Assurance professionnelle"},
    {"LblAssurancePro", 145, 0, 585, 12, 6}, {"LblAssNumContrat", 145, 15, 585, 12, 6},
    {"QrTVANonApplic", 0, 29, 313, 12, 6, Normal, taLeftJustify, "TVA non applicable art. 293 B du CGI"}, {"LblRCS", 0, 43, Ajuste, 12, 6},
    {"LblSiret", 7, 64, 722, 12, 6, Normal, taCenter}, {"LblEdite", 0, 75, Ajuste, 12, 6, Italique},
    {"LblPage", 664, 75, Ajuste, 14, 6, Normal, taLeftJustify, "Page "}};
const TDessin numeroPageAvoir[] = {{"LblPageNumber", 695, 75, 13, 14, 6, Normal, taRightJustify}};
const TDessin pagesSurAvoir[] = {{"LblPageSur", 711, 75, 11, 14, 6}};
const TPlacement siretAV[] = {{"LblSiret", 0, 64, 736, 12}};
const TPlacement siretAVPdf[] = {{"LblSiret", 1, 64, 728, 12}};
// This narrower SIRET line ends at 94 + 565 = 659, just short of LblPage at 664. That leaves room
// for the date on its left and the page number on its right, since these members print all three
// on one line.
const TPlacement siretAVTVA[] = {{"LblSiret", 94, 64, 565, 12}};
const TPlacement siretAAPdf[] = {{"LblSiret", 0, 64, 729, 12}};
const TDelta deltasAvoir[] = {{vImpression | vImpPdf, siretAV}, {vPdf | vPdfTVA, siretAVPdf}, {vImpressionTVA | vImpPdfTVA, siretAVTVA}};
const TDelta deltasAvoirAcompte[] = {{vPdf | vPdfTVA, siretAAPdf}};

// These names are removed as a group by SupprimerAssurance, so a new insurance line has to be
// listed here as well as in the design tables.
const char* const assurance[] = {"LblTitreAss", "LblAssurancePro", "LblAssNumContrat"};
// Covers the frame and the scissors as well as the labels: whatever belongs to the coupon must be
// listed here, or it stays on documents printed without one.
const char* const composantsPapillon[] = {"LblPapillon", "QrShapePapillon", "ImgCiseau", "LblDatePapillon", "DatePapillon", "LblClientPapillon",
    "ClientPapillon", "LblFacturePapillon", "FacturePapillon", "LblMontantPapillon", "MontantPapillon"};
// The lines that PiedDePage sets back to 6 points when there is no coupon. LblEdite and the page
// line are not among them and keep the size their variant gave them.
const char* const lignesMentions[] = {"LblTitreAss", "LblAssurancePro", "LblAssNumContrat", "QrTVANonApplic", "QrMembreCGA", "LblRCS", "LblSiret"};

// The payment modes whose payment is sent with the coupon; compared exactly.
const QString modesPapillon[] = {QStringLiteral("Chèque"), QStringLiteral("CESU"), QStringLiteral("CESU Pré-Financé"), QStringLiteral("Espèces")};

// Does nothing when the component is missing, which lets the arrangements below move each line
// without first asking whether an option removed it.
void Deplacer(const TEditionVente& E, const char* Nom, int Left, int Top)
{
    if (TQRPrintable* c = E.C<TQRPrintable>(Nom)) {
        c->Left = Left;
        c->Top = Top;
    }
}

// Left + width + 3 of a component, or Sinon when it was removed.
int ADroiteDe(const TEditionVente& E, const char* Nom, int Sinon)
{
    // For example, LblPageNumber at 695 with a width of 13 gives 711, the design place of
    // LblPageSur. The result is only right once the component has its final place, caption and
    // font.
    const TQRPrintable* c = E.C<TQRPrintable>(Nom);
    return c == nullptr ? Sinon : c->Left + c->Width + 3;
}

void SupprimerAssurance(TEditionVente& E)
{
    for (const char* nom : assurance)
        E.Supprimer(nom);
}

void SupprimerPapillon(TEditionVente& E)
{
    for (const char* nom : composantsPapillon)
        E.Supprimer(nom);
}

void RemplirPapillon(const TEditionVente& E)
{
    Legende(E, "DatePapillon", E.TblFactures.FieldByName(QStringLiteral("DF_DATE")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    Legende(E, "ClientPapillon", E.Document("CLI_RAISOC"));
    Legende(E, "FacturePapillon", E.Document("DF_NUM"));
    // The amount is copied from the NetAPayer caption as it stands at this moment, so the totals
    // must be written before the coupon. Without that label the amount's caption is left alone.
    if (const TQRLabel* net = Etiquette(E, "NetAPayer"))
        Legende(E, "MontantPapillon", net->Caption());
}

// The SIRET line: the registration text (the mention, or the RCS and RM texts) and the SIRET text.
QString LigneSiret(const TEditionVente& E, const QString& Inscription)
{
    // TexteSiretNaf must be set before this call; PiedAvoir does so itself just before placing its
    // lines.
    const QString& siret = E.TexteSiretNaf;
    // Without a registration number the registration text has its own line, LblRCS, so it is left
    // out here whatever Inscription holds.
    if (!E.Libelles.AvecNumRCSRM)
        return siret.isEmpty() ? QString() : QStringLiteral("SIRET ") + siret;
    // The separator appears only when both parts have text, so a lone part never starts or ends
    // with a dash.
    if (!Inscription.isEmpty() && !siret.isEmpty())
        return Inscription + QStringLiteral(" - SIRET ") + siret;
    if (!siret.isEmpty())
        return QStringLiteral("SIRET ") + siret;
    return Inscription;
}

// The mentions of one of the four arrangements; returns the top of the SIRET line's row.
int PlacerMentions(TEditionVente& E, bool Assurance, bool Papillon)
{
    // With a registration number PiedDePage has already removed LblRCS, its text being part of the
    // SIRET line. The arrangements without a coupon then give its row to the SIRET line.
    const bool avecNum = E.Libelles.AvecNumRCSRM;
    int hautTVA = 0;
    int gaucheTVA = 0;
    int hautSiret = 0;
    if (Assurance && Papillon) {
        // Beside the coupon the lines start at 217 or further right, clear of its frame, which
        // spans 2 to 211. The SIRET line at 105 passes under it, as the frame ends at 103 or 104.
        Deplacer(E, "LblTitreAss", 217, 23);
        Deplacer(E, "LblAssurancePro", 240, 37);
        Deplacer(E, "LblAssNumContrat", 240, 52);
        gaucheTVA = 217;
        hautTVA = 73;
        Deplacer(E, "LblRCS", 217, 86);
        hautSiret = 105;
    } else if (Assurance) {
        Deplacer(E, "LblTitreAss", 0, 0);
        // The title has to be placed first, because this reads its right edge. Removing the 3 and
        // adding 10 leaves a gap of 10: a title 100 wide puts the insurance text at 110. Should
        // the title be missing, the text starts at 7.
        const int gaucheAssurance = ADroiteDe(E, "LblTitreAss", 0) - 3 + 10;
        Deplacer(E, "LblAssurancePro", gaucheAssurance, 0);
        Deplacer(E, "LblAssNumContrat", gaucheAssurance, 15);
        hautTVA = 29;
        Deplacer(E, "LblRCS", 0, 45);
        // 45 is the row of the removed registration line; otherwise that line stands there and the
        // SIRET line goes 15 lower.
        hautSiret = avecNum ? 45 : 60;
    } else if (Papillon) {
        gaucheTVA = 217;
        // Without a registration number the VAT line stays at 67, above LblRCS at 86. With one,
        // row 86 is free and the VAT line takes it.
        hautTVA = avecNum ? 86 : 67;
        Deplacer(E, "LblRCS", 217, 86);
        hautSiret = 105;
    } else {
        // Nothing stands above here: the VAT line keeps the initial 0, 0, and the following rows
        // are 15 apart.
        Deplacer(E, "LblRCS", 0, 15);
        hautSiret = avecNum ? 15 : 30;
    }
    // The VAT line moves before QrMembreCGA, whose left is measured from its right edge on the
    // same row.
    Deplacer(E, "QrTVANonApplic", gaucheTVA, hautTVA);
    // This single combination uses a fixed left of 428 in place of the measured one. Elsewhere the
    // line follows the VAT text, or takes that text's left when it was removed.
    const bool cgaAGauche = E.Membre.Genre == TGenreEdition::Vente && E.Membre.Variante == vPdf && !Assurance && Papillon && !avecNum;
    Deplacer(E, "QrMembreCGA", cgaAGauche ? 428 : ADroiteDe(E, "QrTVANonApplic", gaucheTVA), hautTVA);
    Deplacer(E, "LblSiret", 5, hautSiret);
    return hautSiret;
}

// The page number at that top, its three parts 3 apart; null once removed.
TQRPrintable* PlacerPage(TEditionVente& E, int Haut)
{
    // LblPage keeps its own left and anchors the line; only its top is set. The number and then
    // LblPageSur are chained from it, so they must be moved in this order.
    TQRPrintable* page = E.C<TQRPrintable>("LblPage");
    if (page == nullptr)
        return nullptr;
    page->Top = Haut;
    Deplacer(E, "LblPageNumber", ADroiteDe(E, "LblPage", page->Left), Haut);
    Deplacer(E, "LblPageSur", ADroiteDe(E, "LblPageNumber", page->Left), Haut);
    return page;
}

// The page line and the edition date under the SIRET line, or at its top without it.
void PlacerNumeroPage(TEditionVente& E, int HautSiret)
{
    const TQRPrintable* siret = E.C<TQRPrintable>("LblSiret");
    // With the SIRET line at 30 and 12 high, the page line falls at 30 + 12 + 5 = 47. If it was
    // removed, the page line takes the row meant for it, leaving no gap.
    const int haut = siret == nullptr ? HautSiret : siret->Top + siret->Height + 5;
    const TQRPrintable* page = PlacerPage(E, haut);
    // Without a page line the date stays where it was and the band keeps its height.
    if (page == nullptr)
        return;
    Deplacer(E, "LblEdite", 0, haut);
    // The band ends 5 under the page line, so its height follows the arrangement: a page line at
    // 47 and 12 high gives 64.
    E.PageFooterBand->Height = page->Top + page->Height + 5;
}

void LegendesAssurance(const TEditionVente& E)
{
    const TLibellesEdition& l = E.Libelles;
    Legende(E, "LblAssurancePro", Entreprise->WEntAssRaisoc() + u' ' + Entreprise->WEntAssAdr());
    Legende(E, "LblAssNumContrat",
        l.LibelleNumContrat + u' ' + Entreprise->WEntAssNumcontrat() + QStringLiteral(" - ") + l.LibelleCouvGeo + u' ' + Entreprise->WEntAssCouv());
}

// Captions, removals and font sizes come first, placing last, because PlacerMentions measures the
// widths of fitted labels and skips removed ones. Each optional block is either filled or removed,
// so no design text such as the empty coupon labels is left behind.
void PiedDePage(TEditionVente& E, bool Assurance, bool Papillon)
{
    if (Papillon)
        RemplirPapillon(E);
    else
        SupprimerPapillon(E);
    if (Assurance) {
        LegendesAssurance(E);
    } else {
        SupprimerAssurance(E);
    }
    // The same label serves both cases: with VAT it receives the VAT number, without VAT it keeps
    // the design text saying that VAT does not apply.
    if (E.Membre.AvecTVA())
        Legende(E, "QrTVANonApplic", E.Libelles.LibelleNumTVA + u' ' + Entreprise->WNumTVA());
    Legende(E, "LblSiret", LigneSiret(E, E.Libelles.MentionRCSRM));
    if (E.Libelles.AvecNumRCSRM)
        E.Supprimer("LblRCS");
    // The vImpPdf delta sets LblSiret to 7 points for the layout with a coupon; without one it
    // returns to 6 like the other mentions.
    if (!Papillon)
        for (const char* nom : lignesMentions)
            if (auto* etiquette = E.C<TQRCustomLabel>(nom))
                etiquette->SetFontSize(6);
    // The argument is evaluated first, so the SIRET line already has its final top when
    // PlacerNumeroPage reads it.
    PlacerNumeroPage(E, PlacerMentions(E, Assurance, Papillon));
}

// The AV print members write the RCS and RM texts as they stand; the others the mention the
// settings chose.
QString InscriptionAvoir(const TEditionVente& E)
{
    const TLibellesEdition& l = E.Libelles;
    if (E.Membre.Genre != TGenreEdition::Avoir || !E.Membre.Impression())
        return l.MentionRCSRM;
    // Empty texts are skipped, so the separator stands only between two real ones and the result
    // is empty when neither is set.
    QStringList textes;
    for (const QString* texte : {&l.MentionRCS, &l.MentionRM})
        if (!texte->isEmpty())
            textes << *texte;
    return textes.join(QStringLiteral(" - "));
}

// Under the VAT line: the registration line (only without a registration number), the SIRET line
// and the page line. The AV members with VAT keep the date, the SIRET and the page on one line.
void PlacerLignesPied(TEditionVente& E, bool Assurance)
{
    const bool inscrit = E.Libelles.AvecNumRCSRM;
    const int hautRCS = Assurance ? 45 : 15;
    // base is the next free row. With the insurance it is 45, or 60 once LblRCS has taken 45;
    // without the insurance it is 15 or 30.
    int base = hautRCS;
    if (inscrit) {
        E.Supprimer("LblRCS");
    } else {
        Deplacer(E, "LblRCS", 0, hautRCS);
        base += 15;
    }
    Legende(E, "LblSiret", LigneSiret(E, InscriptionAvoir(E)));
    // The members that stack their lines stop here. The rest of the function serves only the AV
    // members with VAT, which use a single line.
    if (E.Membre.Genre != TGenreEdition::Avoir || !E.Membre.AvecTVA()) {
        Deplacer(E, "LblSiret", 5, base);
        PlacerNumeroPage(E, base);
        return;
    }
    // One line needs only 15 more than its top: with the insurance and no registration number, the
    // line is at 60 and the band 75 high.
    E.PageFooterBand->Height = base + 15;
    if (auto* edite = E.C<TQRPrintable>("LblEdite"))
        edite->Top = base;
    if (auto* siret = E.C<TQRPrintable>("LblSiret")) {
        siret->Top = base;
        // PDF members start the SIRET line just after the date, or at 5 without the date. The
        // others keep the left that the design and its deltas gave it.
        if (E.Membre.PDF())
            siret->Left = ADroiteDe(E, "LblEdite", 5);
    }
    PlacerPage(E, base);
}

void PlacerPiedAvecAssurance(TEditionVente& E)
{
    Deplacer(E, "LblTitreAss", 0, 0);
    // As in PlacerMentions, the gap after the title is 10, so the title must already be at its
    // place.
    const int gauche = ADroiteDe(E, "LblTitreAss", 0) - 3 + 10;
    Deplacer(E, "LblAssurancePro", gauche, 0);
    Deplacer(E, "LblAssNumContrat", gauche, 15);
    LegendesAssurance(E);
    // The two insurance lines stand at 0 and 15, so the VAT line comes at 29 and PlacerLignesPied
    // carries on from 45.
    Deplacer(E, "QrTVANonApplic", 0, 29);
    PlacerLignesPied(E, true);
}

void PlacerPiedSansAssurance(TEditionVente& E)
{
    SupprimerAssurance(E);
    // Nothing is above the VAT line now, so it moves to the top and the next row is 15.
    Deplacer(E, "QrTVANonApplic", 0, 0);
    PlacerLignesPied(E, false);
}

// The footer of a credit note: the print members follow the pre-printed paper's options.
void PiedAvoir(TEditionVente& E)
{
    const TLibellesEdition& l = E.Libelles;
    Legende(E, "LblRCS", l.MentionRCSRM);
    if (E.Membre.AvecTVA())
        Legende(E, "QrTVANonApplic", l.LibelleNumTVA + u' ' + Entreprise->WNumTVA());
    // The paper's options count only when a print member uses pre-printed paper. In the other
    // cases papier is false and each mention is printed regardless of them.
    const bool papier = E.Membre.Impression() && ParamEdt->WPreImprime();
    const bool siret = !papier || ParamEdt->WSIRETNAF();
    if (papier) {
        // One label, two options: the choice to print the VAT number applies to members with VAT,
        // the choice to print the "non applicable" text to those without.
        if (!(E.Membre.AvecTVA() ? ParamEdt->WImpNumTVA() : ParamEdt->WTVANonApplic()))
            E.Supprimer("QrTVANonApplic");
        // A registered company keeps its registration line, the SIRET left out.
        if (!siret && !l.AvecNumRCSRM)
            E.Supprimer("LblSiret");
    }
    // An empty text makes LigneSiret return the registration text alone, or nothing. It must be
    // set before the placing functions, which build the SIRET line from it.
    E.TexteSiretNaf = siret ? TexteSiret(E) : QString();
    if (Entreprise->WEntAssPro() && (!papier || ParamEdt->WAssPro()))
        PlacerPiedAvecAssurance(E);
    else
        PlacerPiedSansAssurance(E);
}

} // namespace

void ConstruirePiedPage(TEditionVente& E)
{
    TQRBand& pied = *E.PageFooterBand;
    // A deposit invoice has the sales footer, with its coupon.
    if (!E.Membre.Ventes() && E.Membre.Genre != TGenreEdition::Acompte) {
        Ajouter<TQRLabel>(pied, mentionsAvoir);
        Ajouter<TQRSysData>(pied, numeroPageAvoir);
        Ajouter<TQRLabel>(pied, pagesSurAvoir);
        // The explicit span on one side gives the conditional a common type, since the two arrays
        // differ in length.
        AppliquerDeltas(E, E.Membre.Genre == TGenreEdition::Avoir ? std::span<const TDelta>(deltasAvoir) : deltasAvoirAcompte);
        return;
    }
    const TDessinPied& dessin = E.Membre.Genre == TGenreEdition::Regroupe ? piedRegroupe : piedVente;
    Ajouter<TQRShape>(pied, cadrePapillon);
    Ajouter<TQRImage>(pied, ciseaux);
    Ajouter<TQRLabel>(pied, dessin.Papillon);
    Ajouter<TQRLabel>(pied, dessin.Mentions);
    Ajouter<TQRSysData>(pied, dessin.NumeroPage);
    Ajouter<TQRLabel>(pied, dessin.PagesSur);
    // The footer text goes into the summary band, not the footer. It must exist before the deltas,
    // because Placer passes over missing components and the sales deltas also move EdPiedDePage.
    Ajouter<TQRDBRichText>(*E.QrRecap, textePied);
    AppliquerDeltas(E, dessin.Deltas);

    auto* cadre = E.C<TQRShape>("QrShapePapillon");
    cadre->Pen = QPen(Qt::black, 1, Qt::DotLine);
    if (dessin.CadreBordsPointilles) {
        cadre->Frame.DrawTop = true;
        cadre->Frame.DrawRight = true;
        cadre->Frame.Style = Qt::DotLine;
        cadre->Frame.Width = 2;
    }
    E.C<TQRImage>("ImgCiseau")->SetPicture(ImageCiseaux());
}

void ChargerEntite(TEditionVente& E, bool ModeEntite, const QString& Entite)
{
    if (!ModeEntite)
        return;
    TSQuery& entite = MdBaseFactDev->QrEntite;
    // The query is shared and may still be open for another entity; it is closed so that reopening
    // it runs with the new parameter.
    entite.Close();
    entite.ParamByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(Entite);
    entite.Open();
    // Each document type has its own footer column. For another type the function returns below,
    // leaving the component unbound and TextePied unchanged.
    const char* colonne = TypeDFCourant == QLatin1String("FA") ? "PIED_FACT"
        : TypeDFCourant == QLatin1String("DV")                 ? "PIED_DEVIS"
        : TypeDFCourant == QLatin1String("BC")                 ? "PIED_BDC"
                                                               : nullptr;
    auto* pied = E.C<TQRDBRichText>("EdPiedDePage");
    if (colonne == nullptr || pied == nullptr)
        return;
    // The component is bound to the query itself, so the query is left open here. TextePied
    // receives the same text, empty when the entity has no row.
    pied->DataSet = &entite;
    pied->DataField = QString::fromLatin1(colonne);
    E.TextePied = entite.IsEmpty() ? QString() : entite.FieldByName(QLatin1String(colonne)).AsString();
}

void RemplirPiedPage(TEditionVente& E)
{
    const bool acompte = E.Membre.Genre == TGenreEdition::Acompte;
    if (!E.Membre.Ventes() && !acompte) {
        PiedAvoir(E);
        return;
    }
    const QString mode = E.ModePaiementDocument;
    // The coupon needs all the conditions at once: the setting, a listed payment mode, a deposit
    // invoice or type FA, and DF_REGLEE equal to "F". An FA document paid by "Chèque" gets one;
    // the same document in a mode outside the list does not.
    const bool papillon = ParamGeneraux->WEdtBordereau()
        && std::find(std::begin(modesPapillon), std::end(modesPapillon), mode) != std::end(modesPapillon)
        && (acompte || TypeDFCourant == QLatin1String("FA")) && E.Document("DF_REGLEE") == QLatin1String("F");
    // Pre-printed paper prints the insurance only when the user asked for it.
    const bool surPreImprime = E.Membre.Impression() && ParamEdt->WPreImprime();
    const bool assurance = Entreprise->WEntAssPro() && (!surPreImprime || ParamEdt->WAssPro());
    PiedDePage(E, assurance, papillon);
}

QString TexteSiret(const TEditionVente& E)
{
    const QString siret = Entreprise->WEntSIRET();
    // The NAF code is added only to an existing SIRET. The word SIRET is not part of the result,
    // as LigneSiret puts it in front.
    if (!siret.isEmpty())
        return siret + QStringLiteral(" - NAF ") + Entreprise->WEntNAF();
    return E.Membre.PDF() ? QStringLiteral("Immatriculation  en cours") : QStringLiteral("Immatriculation en cours");
}
