#pragma once
// The captions of a sales layout, by document kind and language: set once by the constructor,
// from one row of LANGUAGE or in French, never a mix of the two.

#include <QString>

class TEditionVente;

// What the fill steps put on their labels later.
struct TLibellesEdition {
    QString LibelleDevis, LibelleBonCommande;
    QString LibelleQteHr, LibelleQuantite;
    QString LibelleMentionRemise;
    QString LibelleRemiseHT, LibelleRemiseTTC, LibelleRemise; // the first two with VAT, the third without
    QString LibelleTotalHTRemise, LibelleTotalTVA;
    QString LibelleAcompteDemande, LibelleAcompteVerse, LibelleSolde, LibelleAPayer, LibelleTotalNet;
    QString LibelleModalites, LibelleDateEcheance, LibelleEcheance, LibelleRegleeLe, LibelleAReception;
    QString LibelleDateRemboursement; // credit notes
    QString LibelleDateLivraison, LibelleDateValidite, LibelleBonPourAccordCachet, LibelleBonPourAccord;
    QString Modepaiement;
    QString LibelleNumContrat, LibelleCouvGeo, LibelleNumTVA;
    // The registration mention: its two halves and the text printed.
    QString MentionRCS, MentionRM, MentionRCSRM;
    bool AvecNumRCSRM = false; // the company has an RCS or an RM number
    // The grouped family's group headings and sub-totals.
    QString LibEnteteProduits, LibEnteteServices;
    QString LibSsTotProduits, LibSsTotServices, LibSsTotProduitsTTC, LibSsTotServicesTTC;
    // Heights of the footer text of invoices, quotes and orders.
    int HauteurPiedFact = 0, HauteurPiedDevis = 0, HauteurPiedBdc = 0;
};

// Sets every caption of the layout: from the LANGUAGE row of CodeLangue when AvecLangue, in
// French otherwise (the footer text of an entity document is the footer step's).
void ChargerLibelles(TEditionVente& E, bool AvecLangue, bool ModeEntite, const QString& CodeLangue);
