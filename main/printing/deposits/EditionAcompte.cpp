/*
 * Merges an invoice row and its deposit row into a one-row dataset that the sales layout then
 * reads as its document. The columns are declared once, at construction; each print pass empties
 * the row, copies both sources again, then fills the page regions from it. The merged dataset
 * therefore has to exist before the layout base is built.
 */
#include "EditionAcompte.h"

#include "BlocClient.h"
#include "BlocDocument.h"
#include "ClientDataSet.h"
#include "CouleursEdition.h"
#include "EnTeteEntreprise.h"
#include "Etiquettes.h"
#include "MBaseFactDev.h"
#include "ReadGuard.h"
#include "RecapAcompte.h"

namespace {

TMembreEdition AvecRegions(TMembreEdition Membre)
{
    Membre.Genre = TGenreEdition::Acompte;
    Membre.ConstruireFamille = ConstruireRecapAcompte;
    return Membre;
}

void AjouterChamps(TClientDataSet& Document, const TDataSet& Source)
{
    for (int i = 0; i < Source.FieldCount(); ++i) {
        const TField& f = Source.Fields(i);
        // A name already declared is skipped, so on a shared column the deposit, added first, sets
        // the type and size.
        if (Document.FindField(f.FieldName()) == nullptr)
            Document.AddField(f.FieldName(), f.DataType(), f.Size());
    }
}

} // namespace

TDocumentAcompte::TDocumentAcompte(TDataSet& Entete, TDataSet& Acompte)
    : Entete(Entete)
    , Acompte(Acompte)
    , document_(std::make_unique<TClientDataSet>())
{
    AjouterChamps(*document_, Acompte);
    AjouterChamps(*document_, Entete);
    document_->CreateDataSet();
    Recopier();
}

TDocumentAcompte::~TDocumentAcompte() = default;

void TDocumentAcompte::Recopier()
{
    TClientDataSet& d = *document_;
    d.EmptyDataSet();
    d.Append();
    // The deposit's own columns first: the invoice only fills the others.
    for (TDataSet* source : {&Entete, &Acompte}) {
        if (source->IsEmpty())
            continue;
        for (int i = 0; i < source->FieldCount(); ++i) {
            const TField& f = source->Fields(i);
            // On a shared name the deposit, copied last, overwrites the invoice's value.
            d.FieldByName(f.FieldName()).SetValue(f.Value());
        }
    }
    d.Post();
    d.MergeChangeLog();
}

// TDocumentAcompte comes first among the bases, so document_ is already built when TEditionVente
// receives it.
TEditionFactureAcompte::TEditionFactureAcompte(
    const TMembreEdition& Membre, TDataSet& Entete, TDataSet& Acompte, TQuery* Client, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TDocumentAcompte(Entete, Acompte)
    , TEditionVente(AvecRegions(Membre), *document_, nullptr, Client, NoirEtBlanc, Choix)
{
}

std::pair<QString, QString> TEditionFactureAcompte::DocumentDesLignes() const
{
    return {Document("DF_FACT_ASS"), QStringLiteral("FA")};
}

void TEditionFactureAcompte::QRFactDevBeforePrint()
{
    // Held to the end of the method, so the copy and the filling of the regions both run under it.
    const TReadGuard lecture(MdBaseFactDev->VaDovuzADO);
    Recopier();
    OuvrirRemplissage();
    // The reference table prints the deposit's date; the coupon and the mentions the invoice's.
    if (auto* date = C<TQRDBText>("QrDfDate"))
        date->DataField = QStringLiteral("DF_DATE_ACT");
    AppliquerCouleurs(*this);
    RemplirEnTeteEntreprise(*this);
    RemplirBlocClient(*this);
    RemplirBlocDocument(*this);
    PreparerRecapAcompte(*this);
}
