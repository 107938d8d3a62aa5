/*
 * Holds a report's bands and runs its passes. Bands are owned here in the order they were added,
 * components are reached through their band, and both share one set of names. Preparer and
 * CompterPages each run BeforePrint and then a TPasse over the report, but only Preparer keeps the
 * result.
 */
#include "QuickRep.h"

#include "Geometrie.h"
#include "Passe.h"

#include <algorithm>

TQuickRep::TQuickRep() = default;

TQuickRep::~TQuickRep() = default;

void TQuickRep::VerifierNomLibre(const QString& Nom) const
{
    if (Nom.isEmpty() || Existe(Nom))
        throw std::invalid_argument(("Nom de composant vide ou déjà pris : " + Nom).toStdString());
}

TQRBand& TQuickRep::AjouterBande(TQRBandType Type, const QString& Nom)
{
    const bool groupe = Type == rbGroupHeader || Type == rbGroupFooter;
    // Child bands are refused here because they need a parent, which AjouterBandeEnfant takes.
    if (Type == rbChild || (!groupe && Bande(Type) != nullptr))
        throw std::invalid_argument(("Bande de ce genre en trop : " + Nom).toStdString());
    VerifierNomLibre(Nom);
    bandes_.push_back(std::unique_ptr<TQRBand>(new TQRBand(*this, Nom, Type, nullptr)));
    return *bandes_.back();
}

TQRBand& TQuickRep::AjouterBandeEnfant(TQRBand& Parent, const QString& Nom)
{
    VerifierNomLibre(Nom);
    bandes_.push_back(std::unique_ptr<TQRBand>(new TQRBand(*this, Nom, rbChild, &Parent)));
    return *bandes_.back();
}

TQRBand* TQuickRep::Bande(const QString& Nom) const
{
    for (const auto& bande : bandes_)
        if (bande->Name() == Nom)
            return bande.get();
    return nullptr;
}

TQRBand* TQuickRep::Bande(TQRBandType Type) const
{
    for (const auto& bande : bandes_)
        if (bande->BandType() == Type && Type != rbChild)
            return bande.get();
    return nullptr;
}

TQRPrintable* TQuickRep::Trouver(const QString& Nom) const
{
    for (const auto& bande : bandes_)
        for (const auto& composant : bande->Composants())
            if (composant->Name() == Nom)
                return composant.get();
    return nullptr;
}

bool TQuickRep::Existe(const QString& Nom) const
{
    return Bande(Nom) != nullptr || Trouver(Nom) != nullptr;
}

void TQuickRep::Supprimer(const QString& Nom)
{
    if (TQRBand* bande = Bande(Nom)) {
        // Its child bands go with it, and theirs.
        std::vector<const TQRBand*> partantes{bande};
        // One sweep finds every generation, because a child band is added after its parent and so
        // comes later in the list.
        for (const auto& autre : bandes_)
            if (std::find(partantes.begin(), partantes.end(), autre->ParentBand()) != partantes.end())
                partantes.push_back(autre.get());
        std::erase_if(bandes_, [&](const auto& b) { return std::find(partantes.begin(), partantes.end(), b.get()) != partantes.end(); });
        return;
    }
    // Names are unique across bands, so the search stops at the first band that removes something.
    for (const auto& autre : bandes_)
        if (autre->Retirer(Nom))
            return;
}

QSizeF TQuickRep::TaillePapier() const
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return Orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

double TQuickRep::LargeurBandes() const
{
    // In portrait with the default margins, 210 - 10 - 10 = 190 mm is converted.
    return MmEnPixels(TaillePapier().width() - LeftMargin - RightMargin);
}

void TQuickRep::Preparer()
{
    // Cleared before any handler runs, and filled only once the pass has completed: an exception
    // on the way leaves the report without pages rather than with stale ones.
    pages_.clear();
    releve_ = TReleve();
    if (BeforePrint)
        BeforePrint(*this);
    TPasse passe(*this, false);
    passe.Executer();
    pages_ = std::move(passe.Pages);
    releve_ = std::move(passe.Releve);
}

int TQuickRep::CompterPages()
{
    if (BeforePrint)
        BeforePrint(*this);
    TPasse passe(*this, true);
    passe.Executer();
    return passe.Releve.Pages;
}
