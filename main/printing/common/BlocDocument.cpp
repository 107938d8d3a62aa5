/*
 * Builds and fills the document part of the page header: captions and values of number, date,
 * customer and payment, the stamps, and the subject, origin and comment lines.
 * ConstruireBlocDocument adds the components; RemplirBlocDocument removes what does not print and
 * places the rest, in a layout picked by ParamMEP->WMEPChoix(): 0 is a strip across the page, 1 a
 * box at the top right, and any other value keeps the built places. Components are found by name,
 * and the helpers test for those already removed. Each step measures what the earlier ones left:
 * strip or box, stamps, reference lines, then the header's height.
 */
#include "BlocDocument.h"

#include "ComposantsEdition.h"
#include "CouleursEdition.h"
#include "EditionVente.h"
#include "Etiquettes.h"
#include "Formes.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "Placement.h"
#include "Tampons.h"
#include "TexteRiche.h"

#include <algorithm>
#include <span>

namespace {

const QColor FondLegendes(28, 193, 240);
const QColor FondValeurs(243, 244, 244);
const QColor FondCellules(243, 243, 244); // a credit note's value cells
const QColor TexteBloc(26, 26, 26);

// The strip's design place is under the company and customer blocks.
const TDessin formes[] = {
    {"PdfShapeHeader", 1, 267, 733, 23},
    {"QRPDFShape4", 1, 290, 733, 23},
    {"QrShapeHeader", 0, 266, 734, 47},
    {"ShapeImg", 442, 42, 312, 86},
};
// Each caption has its value 23 lower in the same column: LblNumero at 15, 270 and QRDfNum at 15,
// 293. A column moved here must be moved in the two value lists too.
const TDessin legendes[] = {
    {"LblNumero", 15, 270, 119, 15, 9, Gras, taCenter, "Numéro"},
    {"LblDate", 140, 270, 84, 15, 9, Gras, taCenter, "Date"},
    {"LblCodeClient", 230, 270, 84, 15, 9, Gras, taCenter, "Code client"},
    {"LblReglementHeader", 320, 270, 151, 15, 9, Gras, taCenter, "Règlement"},
    {"LblEcheance", 477, 270, 101, 15, 9, Gras, taCenter, "Echéance"},
    {"LblBdcClient", 584, 270, 138, 15, 9, Gras, taCenter, "BdC Client"},
};
const TDessin valeursTextes[] = {
    {"QRDfNum", 15, 293, 119, 15, 9, Gras, taCenter},
    {"QrDfDate", 140, 293, 82, 15, 9, Gras, taCenter},
    {"QrCliCode", 230, 293, 84, 15, 9, Gras, taCenter},
    {"QrNumBdcClient", 584, 293, 138, 15, 9, Gras, taCenter},
};
const TDessin valeursEtiquettes[] = {
    {"LblModeReglement", 320, 293, 151, 15, 9, Gras, taCenter, "Mode de réglement"},
    {"LblDateEcheance", 477, 293, 101, 15, 9, Gras, taCenter, "Date Echéance"},
};
const TDessin lignesEtiquettes[] = {
    {"LblReference", 33, 330, 81, 16, 9, Gras, taLeftJustify, "Objet"},
    {"LblRefContrat", 5, 347, Ajuste, 16, 9, Gras, taLeftJustify, ""},
    {"LblCommentaire", 33, 377, Ajuste, 16, 9, Gras, taLeftJustify, "Commentaire "},
};
const TDessin objet[] = {{"QrDfRef", 119, 330, 620, 16, 9}};
const TDessin commentaire[] = {{"EdTexteLibre", 119, 377, 621, 54, 9}};

const TPlacement legendesSansTVA[] = {{"LblNumero", 15, 270, 119, 17}, {"LblDate", 140, 270, 84, 17}, {"LblCodeClient", 230, 270, 84, 17},
    {"LblReglementHeader", 320, 270, 151, 17}, {"LblEcheance", 477, 270, 101, 17}, {"LblBdcClient", 584, 270, 138, 17}};
const TPlacement lignesPdf[]
    = {{"PdfShapeHeader", 1, 267, 732, 23}, {"QRPDFShape4", 1, 290, 732, 23}, {"QrDfRef", 119, 330, 650, 16}, {"EdTexteLibre", 119, 377, 624, 54}};
const TPlacement colonnesImpPdf[] = {{"PdfShapeHeader", 1, 267, 734, 23}, {"QRPDFShape4", 1, 290, 734, 23}, {"LblDate", 138, 270, 84, 17},
    {"LblCodeClient", 228, 270, 84, 17}, {"LblReglementHeader", 319, 270, 151, 17}, {"LblEcheance", 475, 270, 101, 17},
    {"QrDfDate", 138, 293, 84, 15}, {"QrCliCode", 228, 293, 84, 15}, {"LblModeReglement", 318, 293, 151, 15}, {"LblDateEcheance", 475, 293, 101, 15}};

const TDelta deltas[] = {
    {vImpression | vPdf | vImpPdf, legendesSansTVA},
    {vPdfTVA | vPdf, lignesPdf},
    {vImpPdf, colonnesImpPdf},
};

// Credit notes. Their strip has wider columns but in the AV layouts with VAT, its own font size
// by member, no customer order, no origin line; a credit note on a deposit has no comment.
const TPlacement colonnesAvoir[] = {{"LblNumero", 15, 270, 138, 15}, {"QRDfNum", 15, 293, 138, 15}, {"LblDate", 169, 270, 84, 15},
    {"QrDfDate", 169, 293, 84, 15}, {"LblCodeClient", 271, 270, 84, 15}, {"QrCliCode", 271, 293, 84, 15}, {"LblReglementHeader", 368, 270, 151, 15},
    {"LblModeReglement", 368, 293, 151, 15}, {"LblEcheance", 539, 270, 84, 15}, {"LblDateEcheance", 539, 293, 84, 15}};
const TPolice strip10[] = {{"LblNumero", 10}, {"QRDfNum", 10}, {"LblDate", 10}, {"QrDfDate", 10}, {"LblCodeClient", 10}, {"QrCliCode", 10},
    {"LblReglementHeader", 10}, {"LblModeReglement", 10}, {"LblEcheance", 10}, {"LblDateEcheance", 10}};
const TPlacement titreAvoir[]
    = {{"LblFactDev", 430, 6, Ajuste, 19}, {"QrDfRef", 119, 330, 631, 16}, {"EdTexteLibre", 119, 377, 631, 54}, {"ShapeImg", 436, 42, 312, 86}};
const TPlacement titreAvoirAcompte[] = {{"LblFactDev", 436, 6, Ajuste, 19}, {"QrDfRef", 119, 330, 650, 16}, {"ShapeImg", 436, 42, 312, 86}};
const TPlacement rangsAvoirAcompte[] = {{"PdfShapeHeader", 0, 267, 734, 23}, {"QRPDFShape4", 0, 290, 734, 23}};
// A deposit invoice prints its customer order where a credit note prints its date.
const TPlacement bdcAcompte[] = {{"LblBdcClient", 539, 270, 84, 15}, {"QrNumBdcClient", 539, 293, 84, 15}};
const TPlacement objetAvoirAcompteTVA[] = {{"PdfShapeHeader", 1, 267, 733, 23}, {"QRPDFShape4", 1, 290, 733, 23}, {"QrDfRef", 119, 330, 636, 16}};

// The grouped family: a full-width strip designed under its taller header, the title at the top
// right sized to its text, the reference lines 645 wide (650 in the PDF members).
const TPlacement bandeRegroupee[] = {{"PdfShapeHeader", 1, 375, 754, 23}, {"QRPDFShape4", 1, 397, 754, 23}, {"QrShapeHeader", 0, 374, 756, 47},
    {"LblNumero", 15, 377, 119, 15}, {"LblDate", 140, 377, 84, 15}, {"LblCodeClient", 230, 377, 84, 15}, {"LblReglementHeader", 320, 377, 151, 15},
    {"LblEcheance", 477, 377, 101, 15}, {"LblBdcClient", 584, 377, 138, 15}, {"QRDfNum", 15, 400, 119, 15}, {"QrDfDate", 140, 400, 82, 15},
    {"QrCliCode", 230, 400, 84, 15}, {"LblModeReglement", 320, 400, 151, 15}, {"LblDateEcheance", 477, 400, 101, 15},
    {"QrNumBdcClient", 584, 400, 138, 15}, {"LblFactDev", 455, 0, Ajuste, 30}, {"LblReference", 6, 424, 81, 16}, {"QrDfRef", 98, 424, 645, 16},
    {"LblCommentaire", 6, 445, Ajuste, 16}, {"EdTexteLibre", 98, 445, 645, 54}, {"LblRefContrat", 5, 506, Ajuste, 16}};
const TPlacement legendesRegroupeesSansTVA[] = {{"LblNumero", 15, 377, 119, 17}, {"LblDate", 140, 377, 84, 17}, {"LblCodeClient", 230, 377, 84, 17},
    {"LblReglementHeader", 320, 377, 151, 17}, {"LblEcheance", 477, 377, 101, 17}, {"LblBdcClient", 584, 377, 138, 17}};
const TPlacement referencesRegroupeesPdf[] = {{"QrDfRef", 98, 424, 650, 16}, {"EdTexteLibre", 98, 445, 650, 54}};
const TDelta deltasRegroupe[] = {
    {TousMembres, bandeRegroupee},
    {vImpression | vPdf | vImpPdf, legendesRegroupeesSansTVA},
    {vPdfTVA | vPdf, referencesRegroupeesPdf},
};

// The empty braces of the last entry give no placement, so it changes font sizes only.
const TDelta deltasAvoir[] = {
    {TousMembres, titreAvoir},
    {vImpression | vPdf | vImpPdf, colonnesAvoir},
    {vImpression | vImpPdf, {}, strip10},
};
const TDelta deltasAvoirAcompte[] = {
    {TousMembres, titreAvoirAcompte},
    {TousMembres, colonnesAvoir},
    {TousMembres, rangsAvoirAcompte},
    {vImpressionTVA | vImpPdfTVA, objetAvoirAcompteTVA},
    {vPdfTVA, {}, strip10},
};

// The duplicate stamp of a credit note prints in the summary band, in a frame of its own.
struct TCadreDuplicata {
    unsigned Variantes;
    int Left, Top;
};
// In each of the two tables the masks together cover the six variants. ConstruireDuplicataAvoir
// relies on it: it uses the entry it finds without testing for the end, so a new variant needs an
// entry in both.
const TCadreDuplicata cadresDuplicataAvoir[] = {{vImpressionTVA | vImpPdfTVA, 8, 171}, {vPdfTVA, 7, 157}, {vImpression | vPdf | vImpPdf, 7, 91}};
const TCadreDuplicata cadresDuplicataAvoirAcompte[]
    = {{vImpressionTVA | vImpPdfTVA, 7, 123}, {vPdfTVA, 7, 124}, {vImpression | vPdf | vImpPdf, 7, 91}};

// Captions and values are parallel lists: PlacerBoite pairs them by index and reads its widths by
// the same index, so an item added or moved in one must follow in the others.
const char* const Legendes[] = {"LblNumero", "LblDate", "LblCodeClient", "LblReglementHeader", "LblEcheance", "LblBdcClient"};
const char* const Valeurs[] = {"QRDfNum", "QrDfDate", "QrCliCode", "LblModeReglement", "LblDateEcheance", "QrNumBdcClient"};

// The component names of a stamp's two pictures. Both are built; on the fill Garder removes the
// one the print does not use, and Retirer removes the pair.
struct TImagesTampon {
    const char* Couleur;
    const char* NoirEtBlanc;
    TTampon Tampon;
};
const TImagesTampon Relances[] = {
    {"ImgRelance", "ImgRelanceNB", TTampon::Relance1},
    {"ImgRelance2", "ImgRelance2NB", TTampon::Relance2},
    {"ImgRelance3", "ImgRelance3NB", TTampon::Relance3},
};
const TImagesTampon Paye = {"ImgPaye", "ImgPayeNB", TTampon::Paye};
const TImagesTampon Duplicata = {"ImgDuplicata", "ImgDuplicataNB", TTampon::Duplicata};
const TImagesTampon TousTampons[] = {Relances[0], Relances[1], Relances[2], Paye, Duplicata};
// The grouped family's stamps in its drawing order: a later one prints over an earlier one.
const TImagesTampon TamponsRegroupes[] = {Relances[1], Relances[0], Paye, Duplicata, Relances[2]};

// A stamp in colour and in grey, both at that place.
void AjouterImages(TQRBand& Bande, const TImagesTampon& T, const QRect& Place)
{
    for (const bool noirEtBlanc : {false, true}) {
        TQRImage& image = Bande.Ajouter<TQRImage>(QString::fromLatin1(noirEtBlanc ? T.NoirEtBlanc : T.Couleur));
        image.SetBounds(Place.x(), Place.y(), Place.width(), Place.height());
        image.SetPicture(ImageTampon(T.Tampon, noirEtBlanc));
    }
}

void ConstruireDuplicataAvoir(TEditionVente& E)
{
    const auto cadres = E.Membre.Genre == TGenreEdition::Avoir ? std::span<const TCadreDuplicata>(cadresDuplicataAvoir)
                                                               : std::span<const TCadreDuplicata>(cadresDuplicataAvoirAcompte);
    const auto cadre = std::find_if(cadres.begin(), cadres.end(), [&](const TCadreDuplicata& c) { return (c.Variantes & E.Membre.Variante) != 0; });
    TQRShape& forme = E.QrRecap->Ajouter<TQRShape>(QStringLiteral("ImgShapeDuplicata"));
    // The pictures are built 6 inside this frame; PositionnerTampon sets them again, 8 inside, on
    // each fill.
    forme.SetBounds(cadre->Left, cadre->Top, 311, 86);
    forme.Pen = QPen(Qt::NoPen);
    forme.Brush = FondValeurs;
    AjouterImages(*E.QrRecap, Duplicata, QRect(cadre->Left + 6, cadre->Top + 6, 296, 70));
}

void Placer(TQRPrintable* C, int Gauche, int Haut)
{
    // Null is accepted so that callers can pass the result of a lookup directly, even for a
    // component that has been removed.
    if (C == nullptr)
        return;
    C->Left = Gauche;
    C->Top = Haut;
}

void PlacerHaut(TQRPrintable* C, int Haut)
{
    if (C != nullptr)
        C->Top = Haut;
}

// The strip across the page: the captions on the kind's colour, the values on light grey.
void PlacerBande(TEditionVente& E, int T, int B)
{
    // The lowest of the customer block, the company block and the design top: T = 259 and B = 276
    // give 276, while 250 and 240 give 267.
    const int s = T > 267 || B > 267 ? (T < B ? B : T) : 267;
    TQRShape* rangLegendes = E.C<TQRShape>("PdfShapeHeader");
    TQRShape* rangValeurs = E.C<TQRShape>("QRPDFShape4");
    PlacerHaut(rangLegendes, s);
    for (const char* nom : Legendes)
        PlacerHaut(E.C<TQRPrintable>(nom), s + 3);
    // The value row follows the real height of the caption row, with 23 when that row is absent: a
    // strip at 276 puts the value row at 299 and its texts at 302.
    const int hautValeurs = s + (rangLegendes != nullptr ? rangLegendes->Height : 23);
    PlacerHaut(rangValeurs, hautValeurs);
    for (const char* nom : Valeurs)
        PlacerHaut(E.C<TQRPrintable>(nom), hautValeurs + 3);

    // The frame starts 1 above the strip and covers both rows: 23 + 23 + 1 = 47. When the setting
    // is off it is removed, and the rows print without an outline.
    if (ParamMEP->WMEPHeader()) {
        if (auto* cadre = E.C<TQRShape>("QrShapeHeader")) {
            cadre->Top = s - 1;
            cadre->Height = (rangLegendes != nullptr ? rangLegendes->Height : 23) + (rangValeurs != nullptr ? rangValeurs->Height : 23) + 1;
        }
    } else {
        E.Supprimer("QrShapeHeader");
    }

    if (rangLegendes != nullptr)
        rangLegendes->Brush = FondDocument(E);
    // Where Ventes() is false, the values keep the colours CouleursAvoir gave them before this
    // call; here only black and white touches their row, to make it white.
    const bool vente = E.Membre.Ventes();
    if (rangValeurs != nullptr && (vente || E.NoirEtBlanc))
        rangValeurs->Brush = E.NoirEtBlanc ? QColor(Qt::white) : FondValeurs;
    for (const char* nom : Legendes) {
        if (auto* l = E.C<TQRCustomLabel>(nom)) {
            l->Color = FondDocument(E);
            l->FontColor = TexteSurFondDocument(E);
        }
    }
    if (!vente)
        return;
    for (const char* nom : Valeurs) {
        if (auto* l = E.C<TQRCustomLabel>(nom)) {
            l->Color = E.NoirEtBlanc ? QColor(Qt::white) : FondValeurs;
            l->FontColor = TexteBloc;
        }
    }
}

// The framed box at the top right holding the title and one row per item.
void PlacerBoite(TEditionVente& E)
{
    // The coloured rows belong to the strip; the box prints its items on white. Code that measures
    // from QRPDFShape4 therefore works in the strip layout only.
    E.Supprimer("PdfShapeHeader");
    E.Supprimer("QRPDFShape4");
    auto* cadre = E.C<TQRShape>("QrShapeHeader");
    // 135 is provisional: the height is set again at the end, from the last row placed.
    if (cadre != nullptr)
        cadre->SetBounds(444, 1, 280, 135);
    if (auto* titre = E.C<TQRLabel>("LblFactDev")) {
        titre->SetAutoSize(false);
        titre->SetBounds(450, 4, 272, 19);
    }
    const bool vente = E.Membre.Ventes();
    // Every grouped caption is 95 wide.
    const int largeurNumero = E.Membre.Genre == TGenreEdition::Vente && (E.Membre.Variante & (vImpression | vImpPdf)) != 0 ? 53 : 95;
    // A credit note's rows are as wide as their captions, its values start closer.
    static const int largeursAvoir[] = {53, 53, 80, 72, 65, 0};
    // Values end at 723 in both cases: from 550 they are 173 wide, from 536 they are 187.
    const int gaucheValeur = vente ? 550 : 536;
    const QColor legende = E.NoirEtBlanc ? QColor(Qt::black) : CouleurQt(E.CouleurDocument);
    int haut = 35;
    int dernier = haut;
    for (int i = 0; i < 6; ++i) {
        auto* l = E.C<TQRCustomLabel>(Legendes[i]);
        auto* v = E.C<TQRCustomLabel>(Valeurs[i]);
        // An item with neither caption nor value takes no height, so the rows after it move up.
        if (l == nullptr && v == nullptr)
            continue;
        for (TQRCustomLabel* c : {l, v}) {
            if (c == nullptr)
                continue;
            c->SetAutoSize(false);
            c->Alignment = taLeftJustify;
            c->Color = Qt::white;
            // Number, date and customer code are set to 10 points; the other rows keep the size
            // they have.
            if (i < 3)
                c->SetFontSize(10);
        }
        if (l != nullptr) {
            l->SetBounds(450, haut, !vente ? largeursAvoir[i] : i == 0 ? largeurNumero : 95, 15);
            l->FontColor = legende;
        }
        if (v != nullptr) {
            v->SetBounds(gaucheValeur, haut, 723 - gaucheValeur, 15);
            v->FontColor = Qt::black;
        }
        // haut runs one step past the last row, so that row's top is kept for the frame: six rows
        // go from 35 to 110 and give a height of 110 + 15 + 3 = 128.
        dernier = haut;
        haut += 15;
    }
    if (cadre != nullptr)
        cadre->Height = dernier + 15 + 3;
}

// Keeps the colour or the grey picture of a stamp, as the print asks.
void Garder(TEditionVente& E, const TImagesTampon& T)
{
    E.Supprimer(E.NoirEtBlanc ? T.Couleur : T.NoirEtBlanc);
}

void Retirer(TEditionVente& E, const TImagesTampon& T)
{
    E.Supprimer(T.Couleur);
    E.Supprimer(T.NoirEtBlanc);
}

void ChoisirTampon(TEditionVente& E)
{
    // Stays false when no picture is kept; the grey frame is then removed too, so that no empty
    // area prints.
    bool tampon = false;
    // A duplicate carries its own stamp alone: reminders and paid are removed even when their
    // flags are set.
    if (ImpDuplicata) {
        for (const TImagesTampon& r : Relances)
            Retirer(E, r);
        Retirer(E, Paye);
        Garder(E, Duplicata);
        tampon = true;
    } else {
        Retirer(E, Duplicata);
        const bool niveaux[] = {ImpRelance1, ImpRelance2, ImpRelance3};
        // The three levels are tested separately, so more than one can stay; they share one place,
        // and the later drawn covers the earlier.
        for (int n = 0; n < 3; ++n) {
            if (niveaux[n]) {
                Garder(E, Relances[n]);
                tampon = true;
            } else {
                Retirer(E, Relances[n]);
            }
        }
    }
    // An accepted quote or order carries DF_REGLEE "T" too, and is never stamped paid.
    if (TypeDFCourant == QLatin1String("FA") && E.Document("DF_REGLEE") != QLatin1String("F")) {
        // Any DF_REGLEE other than "F" counts as paid, a blank one included. On a duplicate the
        // paid pictures are already gone, so there is nothing to keep.
        if (!ImpDuplicata) {
            Garder(E, Paye);
            tampon = true;
        }
    } else {
        Retirer(E, Paye);
    }
    if (!tampon)
        E.Supprimer("ShapeImg");
}

void PositionnerTampon(TEditionVente& E, int Disposition)
{
    // Layout 0 puts the frame at the top right, layout 1 at the left from the bottom of the
    // company block, so BasBlocEntreprise must be final by now. In any other layout the frame
    // stays where it is and the pictures are fitted to it.
    auto* cadre = E.C<TQRShape>("ShapeImg");
    if (cadre != nullptr && Disposition == 0)
        cadre->SetBounds(442, 42, 312, 86);
    else if (cadre != nullptr && Disposition == 1)
        cadre->SetBounds(14, E.BasBlocEntreprise, 312, 86);
    const TQRShape* duplicata = E.C<TQRShape>("ImgShapeDuplicata");
    for (const TImagesTampon& t : TousTampons) {
        // A credit note's duplicate stamp sits in its frame of the summary band.
        const TQRShape* boite = t.Tampon == TTampon::Duplicata && duplicata != nullptr ? duplicata : cadre;
        if (boite == nullptr)
            continue;
        // 8 inside each edge: a frame of 312 by 86 gives a picture of 296 by 70, the size it was
        // built with.
        for (const char* nom : {t.Couleur, t.NoirEtBlanc})
            if (auto* image = E.C<TQRImage>(nom))
                image->SetBounds(boite->Left + 8, boite->Top + 8, boite->Width - 16, boite->Height - 16);
    }
}

// A credit note: the paid stamp in the header when it is settled; a duplicate's stamp in the
// summary band, and the paid stamp with it on a credit note on a deposit.
void ChoisirTamponsAvoir(TEditionVente& E)
{
    const bool acompte = E.Membre.SurAcompte();
    bool enTete = false; // the header frame holds a picture
    if (ImpDuplicata) {
        // Only a credit note on a deposit shows its paid stamp beside the duplicate.
        if (E.Membre.Genre != TGenreEdition::AvoirAcompte)
            Retirer(E, Paye);
        Garder(E, Duplicata);
        // The frame stays on a deposit, empty when no stamp is left in it.
        enTete = acompte;
    } else {
        // When the print is no duplicate, an AV loses the frame in the summary band as well; a
        // document on a deposit keeps it, without a picture.
        Retirer(E, Duplicata);
        if (!acompte)
            E.Supprimer("ImgShapeDuplicata");
    }
    if (E.Document("DF_REGLEE") != QLatin1String("F")) {
        Garder(E, Paye);
        // Garder only drops the unused version, so Existe tells whether the other is still there:
        // on a duplicate AV both were removed above, and the header frame must go with them.
        enTete = enTete || E.Existe(E.NoirEtBlanc ? Paye.NoirEtBlanc : Paye.Couleur);
    } else {
        Retirer(E, Paye);
    }
    if (!enTete)
        E.Supprimer("ShapeImg");
    // Black and white leaves no grey area on the page.
    for (const char* nom : {"ShapeImg", "ImgShapeDuplicata"})
        if (auto* cadre = E.C<TQRShape>(nom))
            cadre->Brush = E.NoirEtBlanc ? QColor(Qt::white) : FondValeurs;
}

// The payment mode and the date of a settled credit note; an AV not settled has no payment
// columns, one on a deposit prints them empty.
void ReglementAvoir(TEditionVente& E)
{
    // The same test as for the paid stamp, so stamp and payment columns agree: anything but "F" is
    // settled.
    const bool reglee = E.Document("DF_REGLEE") != QLatin1String("F");
    const bool acompte = E.Membre.Genre == TGenreEdition::AvoirAcompte;
    // A deposit invoice shows its payment code whether paid or not, and no date of its own.
    if (E.Membre.Genre == TGenreEdition::Acompte) {
        Legende(E, "LblModeReglement", E.Document("DF_MODE_PAIEMENT"));
        E.Supprimer("LblEcheance");
        E.Supprimer("LblDateEcheance");
        return;
    }
    if (!reglee) {
        if (acompte) {
            // Empty texts replace the design captions "Mode de réglement" and "Date Echéance",
            // which would print otherwise.
            Legende(E, "LblModeReglement", QString());
            Legende(E, "LblDateEcheance", QString());
        } else {
            for (const char* nom : {"LblEcheance", "LblReglementHeader", "LblModeReglement", "LblDateEcheance"})
                E.Supprimer(nom);
        }
        return;
    }
    QString mode = E.Document("DF_TYPE_PAIEMENT");
    // An AV prints the wording found for its payment code, or nothing when the query has no row; a
    // credit note on a deposit prints the code itself. The query is skipped when the label is no
    // longer there to show it.
    if (!acompte && E.Existe("LblModeReglement")) {
        TQuery& paiement = MdBaseFactDev->QrPaiement;
        // Closed before the parameter changes, so that Open reads the row of this document's code
        // and not that of an earlier one.
        paiement.Close();
        paiement.ParamByName(QStringLiteral("PAIEMENT")).SetAsString(mode);
        paiement.Open();
        mode = paiement.IsEmpty() ? QString() : paiement.FieldByName(QStringLiteral("LIBELLE")).AsString();
    }
    Legende(E, "LblModeReglement", mode);
    Legende(E, "LblDateEcheance", E.TblFactures.FieldByName(QStringLiteral("DF_DATE_REGLEE")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
}

// The value cells of a credit note on light grey, white in black and white; on a deposit their
// text and the value row follow too, and the title takes its colour here.
void CouleursAvoir(TEditionVente& E)
{
    const bool acompte = E.Membre.SurAcompte();
    const QColor fond = E.NoirEtBlanc ? QColor(Qt::white) : FondCellules;
    for (const char* nom : Valeurs) {
        if (auto* l = E.C<TQRCustomLabel>(nom)) {
            l->Color = fond;
            if (acompte)
                l->FontColor = Qt::black;
        }
    }
    // On an AV the row takes FondValeurs, one unit of green away from the FondCellules of its
    // cells; on a deposit row and cells match.
    if (auto* rang = E.C<TQRShape>("QRPDFShape4"))
        rang->Brush = E.NoirEtBlanc ? QColor(Qt::white) : acompte ? FondCellules : FondValeurs;
    if (!acompte)
        return;
    if (auto* titre = E.C<TQRLabel>("LblFactDev"))
        titre->FontColor = E.NoirEtBlanc ? QColor(Qt::black) : CouleurQt(E.CouleurDocument);
}

// Three credit notes on a deposit keep their page header at least 340 high in the box layout,
// under the subject line or the lower of the stamp and the postcode.
void CorrigerHauteurAvoirAcompte(TEditionVente& E)
{
    const TQRPrintable* ref = E.C<TQRPrintable>("QrDfRef");
    const TQRPrintable* tampon = E.C<TQRPrintable>("ShapeImg");
    const TQRPrintable* cp = E.C<TQRPrintable>("LblCP");
    // The subject line wins when it is there; otherwise both stamp frame and postcode are needed,
    // and the lower top is taken. A bottom at 346 gives 363, one at 300 gives the floor of 340,
    // and so does having no anchor.
    const TQRPrintable* ancre = ref != nullptr ? ref : tampon != nullptr && cp != nullptr ? (tampon->Top < cp->Top ? cp : tampon) : nullptr;
    E.QRBand1->Height = ancre != nullptr ? std::max(Bas(*ancre) + 17, 340) : 340;
}

// A credit note names the invoice it was made from, whatever the subject line says.
void LigneFactureAvoir(TEditionVente& E, TQRLabel& Ligne)
{
    // The column is looked up and tested, so a data set without it removes the line just as a
    // blank number does.
    const TField* facture = E.TblFactures.FindField(QStringLiteral("DF_FA_AV_ASS"));
    const QString numero = facture != nullptr ? facture->AsString().trimmed() : QString();
    if (numero.isEmpty()) {
        E.Supprimer("LblRefContrat");
        return;
    }
    Ligne.SetCaption(QStringLiteral("Avoir sur facture N° ") + numero);
}

// The quote or order the document was made from, from the first link row; for a credit note, its
// invoice.
void LigneOrigine(TEditionVente& E)
{
    auto* ligne = E.C<TQRLabel>("LblRefContrat");
    if (ligne == nullptr)
        return;
    if (E.Membre.Genre == TGenreEdition::Avoir)
        return LigneFactureAvoir(E, *ligne);
    TMdBaseFactDev& md = *MdBaseFactDev;
    const bool facture = TypeDFCourant == QLatin1String("FA");
    // A quote loses the line; with any type other than quote, order or invoice the caption stays
    // as it is.
    if (!facture && TypeDFCourant != QLatin1String("BC")) {
        if (TypeDFCourant == QLatin1String("DV"))
            E.Supprimer("LblRefContrat");
        return;
    }
    // Invoices and orders each have their own link query, both keyed by DF_NUM and reopened for
    // each document.
    TQuery& liens = facture ? md.QrRechLienDevFact : md.QrRechLienDevBdC;
    liens.Close();
    liens.ParamByName(QStringLiteral("DF_NUM")).SetAsString(E.Document("DF_NUM"));
    liens.Open();
    if (liens.IsEmpty()) {
        E.Supprimer("LblRefContrat");
        return;
    }
    liens.First();
    // An order's link is taken as a quote without looking; an invoice's link is a quote when
    // DF_TYPE is "DV" and an order otherwise. The number comes from NUM_DEVIS in both cases, even
    // when it is an order's.
    const bool devis = !facture || liens.FieldByName(QStringLiteral("DF_TYPE")).AsString() == QLatin1String("DV");
    ligne->SetCaption((devis ? E.Libelles.LibelleDevis : E.Libelles.LibelleBonCommande) + QStringLiteral(" : ")
        + liens.FieldByName(QStringLiteral("NUM_DEVIS")).AsString());
}

// The comment's caption at R, 80 wide, and the rich text 6 after it, both at Haut; or 6 after the
// caption's own width, as the grouped box layout without an object line has it.
void PlacerCommentaire(TEditionVente& E, int R, int Haut, bool SelonLegende = false)
{
    int largeur = 80;
    if (auto* l = E.C<TQRLabel>("LblCommentaire")) {
        // Auto-size is switched on just to measure the caption, then off again so that the label
        // itself is held at 80.
        if (SelonLegende) {
            l->SetAutoSize(true);
            largeur = l->Width;
        }
        l->SetAutoSize(false);
        l->SetBounds(R, Haut, 80, l->Height);
    }
    // With R = 33 the text starts at 33 + 80 + 6 = 119, its design place; a measured caption of 70
    // starts it at 109.
    Placer(E.C<TQRPrintable>("EdTexteLibre"), R + largeur + 6, Haut);
}

void PlacerObjet(TEditionVente& E, int R, int Haut)
{
    // Same widths as for the comment, so that subject and comment texts line up at R + 86.
    if (auto* l = E.C<TQRLabel>("LblReference")) {
        l->SetAutoSize(false);
        l->SetBounds(R, Haut, 80, l->Height);
    }
    Placer(E.C<TQRPrintable>("QrDfRef"), R + 80 + 6, Haut);
}

void ReferencesBande(TEditionVente& E, int R, bool Commentaire)
{
    const TQRPrintable* valeurs = E.C<TQRPrintable>("QRPDFShape4");
    // Every line below hangs from the value row, so PlacerBande must have run: a row from 299 to
    // 322 gives 339.
    const int sousValeurs = valeurs != nullptr ? Bas(*valeurs) + 17 : 0;
    TQRPrintable* origine = E.C<TQRPrintable>("LblRefContrat");
    if (ParamGeneraux->WSaisieReference()) {
        PlacerObjet(E, R, sousValeurs);
        const TQRPrintable* ref = E.C<TQRPrintable>("QrDfRef");
        // The origin follows the subject's bottom: a subject 16 high at 339 ends at 355 and puts
        // the origin at 372.
        Placer(origine, R, ref != nullptr ? Bas(*ref) + 17 : sousValeurs);
        // Counted from the origin's top, 372 + 30 = 402. Without an origin line the comment moves
        // up to 30 below the subject's top, 369.
        if (Commentaire)
            PlacerCommentaire(E, R, (origine != nullptr ? origine->Top : sousValeurs) + 30);
        return;
    }
    E.Supprimer("LblReference");
    E.Supprimer("QrDfRef");
    // With no subject the origin takes its height; unlike in the branch above, its left edge is
    // not changed.
    if (origine != nullptr)
        origine->Top = sousValeurs;
    // Without an origin the comment is measured from the top of the value row, not from its
    // bottom: 299 + 30 = 329, which is 7 below a row 23 high.
    if (Commentaire)
        PlacerCommentaire(E, R, origine != nullptr ? origine->Top + 30 : (valeurs != nullptr ? valeurs->Top : 0) + 30);
}

void ReferencesBoite(TEditionVente& E, int R, bool Commentaire)
{
    const TQRPrintable* tampon = E.C<TQRPrintable>("ShapeImg");
    TQRPrintable* origine = E.C<TQRPrintable>("LblRefContrat");
    if (origine != nullptr)
        origine->Left = R;
    if (ParamGeneraux->WSaisieReference()) {
        const TQRPrintable* agrement = E.C<TQRPrintable>("LblDateObtention");
        // The first anchor still on the layout decides: the stamp frame, then LblDateObtention,
        // then the company block. In that last case credit notes have a floor: a block ending at
        // 250 gives 267, raised to 284.
        const int haut = tampon != nullptr ? Bas(*tampon) + 17
            : agrement != nullptr          ? Bas(*agrement) + 17
            : E.Membre.Ventes()            ? E.BasBlocEntreprise + 17
                                           : std::max(284, E.BasBlocEntreprise + 17);
        PlacerObjet(E, R, haut);
        // With a comment, the lines go in steps of 30 from the subject's top: 300, 330, 360.
        // Without one, the origin goes 17 below the subject's bottom instead.
        if (Commentaire) {
            PlacerHaut(origine, haut + 30);
            PlacerCommentaire(E, R, (origine != nullptr ? origine->Top : haut) + 30);
        } else if (const TQRPrintable* ref = E.C<TQRPrintable>("QrDfRef")) {
            PlacerHaut(origine, Bas(*ref) + 17);
        }
        return;
    }
    E.Supprimer("LblReference");
    E.Supprimer("QrDfRef");
    const int sousTampon = tampon != nullptr ? Bas(*tampon) + 17 : 0;
    // With neither subject nor comment the origin line stands alone, 17 under the stamp frame or,
    // without a stamp, under the company block.
    if (!Commentaire) {
        PlacerHaut(origine, tampon != nullptr ? sousTampon : E.BasBlocEntreprise + 17);
        return;
    }
    const bool selonLegende = E.Membre.Genre == TGenreEdition::Regroupe;
    if (origine != nullptr) {
        // Without a stamp the origin goes to 297 whatever the company block's height; the comment
        // follows that block only when the origin line is gone too.
        origine->Top = tampon != nullptr ? sousTampon : 297;
        PlacerCommentaire(E, R, origine->Top + 30, selonLegende);
    } else {
        PlacerCommentaire(E, R, tampon != nullptr ? sousTampon : E.BasBlocEntreprise + 30, selonLegende);
    }
}

// The page header ends 17 below the first of its lowest components that still prints.
void AjusterHauteurEntete(TEditionVente& E, int Disposition)
{
    // The names run from the lowest line up, so the first one left marks the end of the content.
    // This layout has a floor of 340: a comment ending at 456 gives 473, while a value row ending
    // at 322 gives 339, raised to 340.
    if (Disposition == 0) {
        const TQRPrintable* bas = Premier(E, {"EdTexteLibre", "LblRefContrat", "QrDfRef", "QRPDFShape4"});
        E.QRBand1->Height = std::max(bas != nullptr ? Bas(*bas) + 17 : 0, 340);
        return;
    }
    // No floor applies here while one of these components remains, so a short box header can be
    // under 340; the floor comes back in the two fallbacks.
    if (const TQRPrintable* bas = Premier(E, {"EdTexteLibre", "LblRefContrat", "QrDfRef", "ShapeImg", "LblCPSiege"}))
        E.QRBand1->Height = Bas(*bas) + 17;
    else if (const TQRPrintable* agrement = E.C<TQRPrintable>("LblDateObtention"))
        E.QRBand1->Height = std::max(Bas(*agrement) + 17, 340);
    else
        E.QRBand1->Height = 340;
}

void PositionnerReferences(TEditionVente& E, int Disposition)
{
    // Runs first, and in every layout, because it may remove LblRefContrat, and the placements
    // below depend on whether that line is still there.
    LigneOrigine(E);
    if (Disposition != 0 && Disposition != 1)
        return;
    const TQRPrintable* regle = E.C<TQRPrintable>("LigneVerticalImg");
    // The reference lines start 3 right of LigneVerticalImg when it is on the layout, else at 33,
    // the design left of the subject's caption.
    const int R = regle != nullptr ? regle->Left + 3 : 33;
    const bool commentaire = !E.Document("DF_TEXTE_LIBRE").trimmed().isEmpty();
    // Removed before anything is placed: the rich text left in would still be the lowest component
    // and stretch the header for an empty comment.
    if (!commentaire) {
        E.Supprimer("LblCommentaire");
        E.Supprimer("EdTexteLibre");
    }
    if (Disposition == 0)
        ReferencesBande(E, R, commentaire);
    else
        ReferencesBoite(E, R, commentaire);
    // Comes after the placements because it reads the final position of the lowest line.
    AjusterHauteurEntete(E, Disposition);
}

void GraisseValeurs(TEditionVente& E)
{
    // The font is copied, changed and given back, so its family and size stay, including the 10
    // points PlacerBoite sets. Italic and underline are cleared whatever the setting.
    const bool gras = ParamMEP->WMEPPoliceHeader();
    for (const char* nom : Valeurs) {
        if (auto* v = E.C<TQRCustomLabel>(nom)) {
            QFont police = v->Font();
            police.setBold(gras);
            police.setItalic(false);
            police.setUnderline(false);
            v->SetFont(police);
        }
    }
}

} // namespace

void ConstruireBlocDocument(TEditionVente& E)
{
    TQRBand& bande = *E.QRBand1;
    Ajouter<TQRShape>(bande, formes);
    // These shapes are plain filled areas; the outline around the strip is drawn by QrShapeHeader
    // alone, so it can be removed by itself.
    for (const char* nom : {"PdfShapeHeader", "QRPDFShape4", "ShapeImg"})
        E.C<TQRShape>(nom)->Pen = QPen(Qt::NoPen);
    E.C<TQRShape>("PdfShapeHeader")->Brush = FondLegendes;
    E.C<TQRShape>("QRPDFShape4")->Brush = FondValeurs;
    E.C<TQRShape>("ShapeImg")->Brush = FondValeurs;
    E.C<TQRShape>("QrShapeHeader")->Pen = QPen(QColor(128, 128, 128), 1);

    Ajouter<TQRLabel>(bande, legendes);
    Ajouter<TQRDBText>(bande, valeursTextes);
    Ajouter<TQRLabel>(bande, valeursEtiquettes);
    for (const char* nom : Legendes) {
        auto* l = E.C<TQRCustomLabel>(nom);
        l->Color = FondLegendes;
        l->FontColor = Qt::white;
    }
    for (const char* nom : Valeurs) {
        auto* v = E.C<TQRCustomLabel>(nom);
        v->Color = FondValeurs;
        v->FontColor = TexteBloc;
    }

    // Every stamp picture in the frame, 8 inside its edges.
    const bool vente = E.Membre.Ventes();
    // Credit notes and deposit invoices get the paid stamp alone in the header: they have no
    // reminders, and their duplicate stamp is built in the summary band.
    const std::span<const TImagesTampon> tampons = E.Membre.Genre == TGenreEdition::Regroupe ? std::span<const TImagesTampon>(TamponsRegroupes)
        : vente                                                                              ? std::span<const TImagesTampon>(TousTampons)
                                                                                             : std::span<const TImagesTampon>(&Paye, 1);
    // 450 and 444 are 8 right of the frame's left edge, 442 in the sales and 436 in the credit
    // notes; 50 is 8 under its top of 42.
    for (const TImagesTampon& t : tampons)
        AjouterImages(bande, t, QRect(vente ? 450 : 444, 50, 296, 70));
    if (!vente)
        ConstruireDuplicataAvoir(E);

    Ajouter<TQRLabel>(bande, lignesEtiquettes);
    Ajouter<TQRDBText>(bande, objet);
    Ajouter<TQRDBRichText>(bande, commentaire);
    for (const char* nom : {"LblReference", "LblRefContrat", "LblCommentaire", "QrDfRef"}) {
        auto* l = E.C<TQRCustomLabel>(nom);
        l->Color = Qt::white;
        l->FontColor = TexteBloc;
    }
    // The moves name their components, so they are applied once the last one is in the band and
    // the duplicate frame is built.
    if (E.Membre.Genre == TGenreEdition::Regroupe)
        AppliquerDeltas(E, deltasRegroupe);
    else
        AppliquerDeltas(E, deltas, deltasAvoir, deltasAvoirAcompte);
    if (vente)
        return;
    // The customer-order column was built for every member. A deposit invoice keeps it, moved to
    // 539 where the due date stands, since ReglementAvoir removes that date on each fill; the
    // credit notes lose it.
    if (E.Membre.Genre == TGenreEdition::Acompte) {
        Placer(E, bdcAcompte);
        E.C<TQRLabel>("LblBdcClient")->SetCaption(QStringLiteral("N° BdC"));
    } else {
        E.Supprimer("LblBdcClient");
        E.Supprimer("QrNumBdcClient");
    }
    // On a deposit the line goes for good, and LigneOrigine returns at once when it finds no
    // label.
    if (E.Membre.Genre != TGenreEdition::Avoir)
        E.Supprimer("LblRefContrat");
    // These two stay out even when DF_TEXTE_LIBRE has text; the placements then find nothing to
    // move.
    if (E.Membre.SurAcompte()) {
        E.Supprimer("LblCommentaire");
        E.Supprimer("EdTexteLibre");
        if (E.Membre.Genre == TGenreEdition::AvoirAcompte && E.Membre.AvecTVA())
            E.C<TQRLabel>("LblNumero")->SetCaption(QStringLiteral("Avoir d'acompte N°"));
        else if (E.Membre.Genre == TGenreEdition::Acompte && E.Membre.Variante == vPdfTVA)
            E.C<TQRLabel>("LblNumero")->SetCaption(QStringLiteral("Acompte numéro"));
    }
}

void RemplirBlocDocument(TEditionVente& E)
{
    // The customer block must be filled before this: RemplirBlocClient sets HautSousClient and may
    // raise BasBlocEntreprise, and both decide where the strip starts.
    const int disposition = ParamMEP->WMEPChoix();
    const bool vente = E.Membre.Ventes();
    if (!vente) {
        // Both calls come before the layout. The box closes up over the columns ReglementAvoir
        // removes, and it turns the value cells white, which CouleursAvoir would undo if it ran
        // later.
        ReglementAvoir(E);
        CouleursAvoir(E);
    }
    if (disposition == 0)
        PlacerBande(E, E.HautSousClient, E.BasBlocEntreprise);
    else if (disposition == 1)
        PlacerBoite(E);
    // Stamps are chosen before anything is placed under them: in the box layout the reference
    // lines hang from ShapeImg only if a stamp has kept it.
    if (vente)
        ChoisirTampon(E);
    else
        ChoisirTamponsAvoir(E);
    PositionnerTampon(E, disposition);
    PositionnerReferences(E, disposition);
    E.EncadrerTableau();
    GraisseValeurs(E);
    // Runs last because it replaces the height set by AjusterHauteurEntete. The two VAT variants
    // tested here keep that first height.
    if (disposition == 1 && E.Membre.Genre == TGenreEdition::AvoirAcompte && (E.Membre.Variante & (vImpressionTVA | vImpPdfTVA)) == 0)
        CorrigerHauteurAvoirAcompte(E);
}
