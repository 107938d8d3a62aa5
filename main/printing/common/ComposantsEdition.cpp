/*
 * Finds components by name for the steps that fill a layout and acts on what it finds, so a
 * removed component turns the call into a no-op.
 */
#include "ComposantsEdition.h"

#include "EditionVente.h"
#include "Etiquettes.h"
#include "Formes.h"

TQRLabel* Etiquette(const TEditionVente& E, const char* Nom)
{
    // The cast comes after the lookup, so a component of another type also gives null.
    return dynamic_cast<TQRLabel*>(E.C<TQRPrintable>(Nom));
}

void Legende(const TEditionVente& E, const char* Nom, const QString& Texte)
{
    if (TQRLabel* etiquette = Etiquette(E, Nom))
        etiquette->SetCaption(Texte);
}

void Colorer(const TEditionVente& E, const char* Nom, const QColor& Fond, const QColor& Texte)
{
    TQRPrintable* c = E.C<TQRPrintable>(Nom);
    if (auto* forme = dynamic_cast<TQRShape*>(c)) {
        forme->Brush = Fond;
    } else if (auto* etiquette = dynamic_cast<TQRCustomLabel*>(c)) {
        etiquette->Color = Fond;
        // The default argument is an invalid colour, which leaves the label's text colour as it
        // was.
        if (Texte.isValid())
            etiquette->FontColor = Texte;
    }
}

int Bas(const TQRPrintable& C)
{
    return C.Top + C.Height;
}

TQRPrintable* Premier(const TEditionVente& E, std::initializer_list<const char*> Noms)
{
    for (const char* nom : Noms)
        if (TQRPrintable* c = E.C<TQRPrintable>(nom))
            return c;
    return nullptr;
}
