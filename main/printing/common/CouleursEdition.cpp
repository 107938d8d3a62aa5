/*
 * Turns the document's colour and the black-and-white choice into fills and text colours, and sets
 * them on the components that still exist. AppliquerCouleurs first derives the text colour into
 * the layout, because the two helpers read it from there, then goes through the title, captions,
 * boxes and rich texts.
 */
#include "CouleursEdition.h"

#include "ComposantsEdition.h"
#include "EditionVente.h"
#include "Etiquettes.h"
#include "Formes.h"
#include "TexteRiche.h"
#include "UClassesRegles.h"

QColor CouleurQt(TColor Couleur)
{
    // Reads the bytes from the low end: 0xF0C11C gives red 0x1C, green 0xC1 and blue 0xF0.
    return QColor(Couleur & 0xFF, (Couleur >> 8) & 0xFF, (Couleur >> 16) & 0xFF);
}

QColor FondDocument(const TEditionVente& E)
{
    return E.NoirEtBlanc ? QColor(Qt::white) : CouleurQt(E.CouleurDocument);
}

QColor TexteSurFondDocument(const TEditionVente& E)
{
    return E.NoirEtBlanc ? QColor(Qt::black) : CouleurQt(E.CouleurTexteEntete);
}

void AppliquerCouleurs(TEditionVente& E)
{
    // Must come before the text colour is read below; in black and white the field is not read, so
    // it is left alone.
    if (!E.NoirEtBlanc)
        E.CouleurTexteEntete = CouleurTexteSurFond(E.CouleurDocument);
    const QColor fond = FondDocument(E);
    const QColor texte = TexteSurFondDocument(E);

    // The title takes the document's colour as its text, not as a fill.
    if (auto* titre = E.C<TQRLabel>("LblFactDev"))
        titre->FontColor = E.NoirEtBlanc ? QColor(Qt::black) : CouleurQt(E.CouleurDocument);
    for (const char* nom : {"LblNumero", "LblDate", "LblCodeClient", "LblReglementHeader", "LblEcheance", "LblBdcClient"})
        if (auto* legende = E.C<TQRCustomLabel>(nom))
            legende->FontColor = texte;
    for (const char* nom :
        {"LblArtCode", "LblDesignation", "LblQte", "LblPU", "LblTVA", "LblUnite", "LblTotalBrutlig", "LblRemiseLig", "LblMontantNet", "LblRecap"}) {
        auto* legende = E.C<TQRCustomLabel>(nom);
        // Without VAT, LblTVA keeps its own colours while the other captions change.
        if (legende == nullptr || (!E.Membre.AvecTVA() && qstrcmp(nom, "LblTVA") == 0))
            continue;
        legende->Color = fond;
        legende->FontColor = texte;
    }
    E.QrColumnHeader->Color = fond;
    for (const char* nom : {"PdfShapeModalites", "QRPDFShape8"})
        if (auto* forme = E.C<TQRShape>(nom))
            forme->Brush = fond;
    // A credit note's colour step also takes its payment-terms title and the box of what is left
    // to refund; its print member without VAT names the recap title QrPdfShape8.
    if (E.Membre.Genre == TGenreEdition::Avoir) {
        // No text colour is passed, so a label among these keeps its own.
        for (const char* nom : {"QrPdfShape8", "QrPdflblMntTotal"})
            Colorer(E, nom, fond);
        for (const char* nom : {"LblModalite", "LblNetAPayer", "NetAPayer"})
            Colorer(E, nom, fond, texte);
    }
    for (const char* nom : {"EdTexteLibre", "EdDesignation", "EdPiedDePage"})
        if (auto* riche = E.C<TQRDBRichText>(nom))
            riche->ModeCouleur = E.NoirEtBlanc ? TModeCouleur::NoirEtBlanc : TModeCouleur::Couleur;
}
