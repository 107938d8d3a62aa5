#include "Passe.h"

#include "Bande.h"
#include "DataSet.h"
#include "Geometrie.h"
#include "Impression.h"
#include "QuickRep.h"

#include <QPainter>

#include <algorithm>

TPasse::TPasse(TQuickRep& Rapport, bool PagesSeules)
    : rapport_(Rapport)
    , pagesSeules_(PagesSeules)
    , hauteurPapier_(MmEnPixels(Rapport.TaillePapier().height()))
    , gauche_(MmEnPixels(Rapport.LeftMargin))
    , avecReleve_(ReleveGarde())
{
    for (const auto& bande : Rapport.Bandes()) {
        if (bande->BandType() == rbGroupHeader)
            entetesGroupe_.push_back(bande.get());
        else if (bande->BandType() == rbGroupFooter)
            piedsGroupe_.push_back(bande.get());
    }
    niveaux_ = int(std::max(entetesGroupe_.size(), piedsGroupe_.size()));
}

void TPasse::Executer()
{
    TDataSet* donnees = rapport_.DataSet;
    const bool avecEnregistrements = donnees != nullptr && donnees->Active() && !donnees->IsEmpty();
    if (!avecEnregistrements && !rapport_.PrintIfEmpty)
        return;
    NouvellePage();
    if (avecEnregistrements) {
        int debut = 0; // the outermost level that starts at this record: it and those inside it do
        for (donnees->First(); !donnees->Eof(); donnees->Next()) {
            const QStringList valeurs = ValeursGroupe();
            for (int niveau = debut; niveau < niveaux_; ++niveau) {
                ouverts_ = niveau;
                Imprimer(Niveau(entetesGroupe_, niveau));
            }
            ouverts_ = niveaux_;
            Imprimer(rapport_.Bande(rbDetail));
            debut = FinDeGroupe(valeurs);
            for (int niveau = niveaux_ - 1; niveau >= debut; --niveau) {
                Imprimer(Niveau(piedsGroupe_, niveau));
                ouverts_ = niveau;
            }
        }
    }
    TQRBand* resume = rapport_.Bande(rbSummary);
    Imprimer(resume, resume != nullptr && resume->AlignToBottom);
    FinirPage(true);
    Releve.Pages = int(Pages.size());
}

TQRBand* TPasse::Niveau(const std::vector<TQRBand*>& Bandes, int Niveau)
{
    return Niveau < int(Bandes.size()) ? Bandes[std::size_t(Niveau)] : nullptr;
}

QStringList TPasse::ValeursGroupe() const
{
    QStringList valeurs;
    for (int niveau = 0; niveau < niveaux_; ++niveau) {
        const TQRBand* entete = Niveau(entetesGroupe_, niveau);
        valeurs << (entete == nullptr || entete->Expression.isEmpty() ? QString() : rapport_.DataSet->FieldByName(entete->Expression).DisplayText());
    }
    return valeurs;
}

int TPasse::FinDeGroupe(const QStringList& Valeurs) const
{
    TDataSet& donnees = *rapport_.DataSet;
    const int suivant = donnees.RecNo(); // RecNo counts from 1: the next record's index
    if (suivant >= donnees.FetchedCount() && donnees.CanFetchMore())
        donnees.FetchMore();
    if (suivant >= donnees.FetchedCount())
        return 0;
    QStringList prochaines = Valeurs;
    donnees.WithRecord(suivant, [&] { prochaines = ValeursGroupe(); });
    int niveau = 0;
    while (niveau < niveaux_ && prochaines[niveau] == Valeurs[niveau])
        ++niveau;
    return niveau;
}

std::vector<TPasse::TBandePrete> TPasse::Preparer(TQRBand& Bande)
{
    if (Bande.BeforePrint)
        Bande.BeforePrint(Bande);
    if (!Bande.Enabled)
        return {};
    int croissance = 0;
    for (const auto& composant : Bande.Composants())
        if (composant->Enabled)
            croissance = std::max(croissance, composant->HauteurImprimee() - composant->Height);
    std::vector<TBandePrete> chaine{{&Bande, Bande.Height + croissance}};
    for (const auto& enfant : rapport_.Bandes())
        if (enfant->BandType() == rbChild && enfant->ParentBand() == &Bande) {
            const std::vector<TBandePrete> suite = Preparer(*enfant);
            chaine.insert(chaine.end(), suite.begin(), suite.end());
        }
    return chaine;
}

void TPasse::Imprimer(TQRBand* Bande, bool EnBas)
{
    if (Bande == nullptr)
        return;
    const std::vector<TBandePrete> chaine = Preparer(*Bande);
    if (chaine.empty())
        return;
    const auto deborde = [this](int hauteur) { return !enTetes_ && y_ > debutContenu_ && y_ + hauteur > limite_; };
    if (Bande->ForceNewPage && !enTetes_ && y_ > debutContenu_)
        NouvellePage();
    if (Bande->KeepTogether || EnBas) {
        int total = 0;
        for (const TBandePrete& prete : chaine)
            total += prete.hauteur;
        if (deborde(total))
            NouvellePage();
        if (EnBas)
            y_ = std::max(y_, limite_ - total);
    }
    for (const TBandePrete& prete : chaine) {
        if (deborde(prete.hauteur))
            NouvellePage();
        Poser(prete, y_);
        y_ += prete.hauteur;
    }
}

void TPasse::Poser(const TBandePrete& Prete, double Haut)
{
    // Counting pages needs only the bands' heights: what the components would draw is thrown away.
    if (pagesSeules_)
        return;
    const TQRBand& bande = *Prete.bande;
    TImpression impression;
    impression.Page = int(Pages.size());
    impression.Textes = &textes_;
    impression.Feuille = &Pages.back();
    impression.Origine = QPointF(gauche_, Haut);
    impression.AvecReleve = avecReleve_;
    const QRectF boite(0, 0, bande.Width(), Prete.hauteur);
    if (bande.Color.isValid())
        impression.Ajouter([boite, fond = bande.Color](QPainter& Peintre) { Peintre.fillRect(boite, fond); });
    for (const auto& composant : bande.Composants())
        if (composant->Enabled)
            composant->Imprimer(impression);
    ImprimerCadre(impression, bande.Frame, boite);
    if (!avecReleve_)
        return;
    Releve.Bandes.push_back({impression.Page, bande.Name(), Haut, Prete.hauteur});
    for (TComposantImprime& composant : impression.Releve) {
        composant.Page = impression.Page;
        composant.Bande = bande.Name();
        composant.HautBande = Haut;
        Releve.Composants.push_back(std::move(composant));
    }
}

void TPasse::NouvellePage()
{
    if (!Pages.empty())
        FinirPage(false);
    Pages.emplace_back();
    const TQRBand* pied = rapport_.Bande(rbPageFooter);
    limite_ = hauteurPapier_ - MmEnPixels(rapport_.BottomMargin) - (pied != nullptr && pied->Enabled ? pied->Height : 0);
    y_ = MmEnPixels(rapport_.TopMargin);
    enTetes_ = true;
    if (Pages.size() > 1 || rapport_.FirstPageHeader)
        Imprimer(rapport_.Bande(rbPageHeader));
    Imprimer(rapport_.Bande(rbColumnHeader));
    for (int niveau = 0; niveau < ouverts_; ++niveau) {
        TQRBand* entete = Niveau(entetesGroupe_, niveau);
        if (entete != nullptr && entete->ReprintOnNewPage)
            Imprimer(entete);
    }
    enTetes_ = false;
    debutContenu_ = y_;
}

void TPasse::FinirPage(bool Derniere)
{
    TQRBand* pied = rapport_.Bande(rbPageFooter);
    if (pied == nullptr || (Derniere && !rapport_.LastPageFooter))
        return;
    const std::vector<TBandePrete> chaine = Preparer(*pied);
    double haut = hauteurPapier_ - MmEnPixels(rapport_.BottomMargin);
    for (const TBandePrete& prete : chaine)
        haut -= prete.hauteur;
    for (const TBandePrete& prete : chaine) {
        Poser(prete, haut);
        haut += prete.hauteur;
    }
}
