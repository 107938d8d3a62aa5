#pragma once
// The recomputation of the accounting lines: every operation of a fiscal year still open that is
// not posted yet (a sale, a deposit, a receipt, a credit note on a deposit or its refund, a
// purchase, a transfer, a manual entry) is posted, year by year in posting-date order, by the
// posting its own window runs; a year closed without its closing lines gets them. It works on the
// accounting data module MdParamComp.

// What the recomputation asks of the screens: the settings windows it opens when answers are
// missing. The program installs the one that shows them (nullptr removes it); without one no
// window shows, and a VAT basis still to choose ends the run after its preliminary steps.
class TVueCalculComptabilite {
public:
    virtual ~TVueCalculComptabilite() = default;
    // "Paramétrage": the VAT basis and regime; true when they were saved with "Terminer".
    virtual bool SaisirParametrageTVA() = 0;
    // "Sélection du type de produits vendus": the classification of the goods articles.
    virtual void ChoisirTypeProduits() = 0;
    // "Paramétrage complémentaires - Gestion des factures": the invoice lines of goods without
    // account, MdParamComp->QrLigneDF open on its first row.
    virtual void CompleterLignesFactures() = 0;
};
void SetVueCalculComptabilite(TVueCalculComptabilite* Vue);

// The whole run behind its wait window (the year, and the share of its operations posted). A
// posting that fails ends the run in the error box naming the operation (kind, number, date);
// what was posted before stays, and the next run goes on from there. A year closed without its
// closing lines is posted, validated at its end and closed in one transaction: all of it or none.
void CalculComptabilite();
// The same run for a caller that names what failed (the company's opening, the settings): the
// failing posting reaches it as an exception whose message is the error box's text.
void CalculComptabiliteOuEchec();
// The runs of CalculComptabilite that went to their end, and what the last of them says: the
// entries it wrote, those another workstation posted meanwhile not among them.
int CalculsComptabiliteFinis();
QString BilanDernierCalcul();

// Removes the drafts of documents abandoned before their first save (DELETE_FACTURE).
void ExecuterDeleteFacture();

// The menu's "Lancer un calcul de comptabilité": refused, with its message, to a company not
// liable to VAT; otherwise the lines that nothing has validated or declared yet are deleted
// (DEL_TRANSFERT_COMPTA) and posted again by the recomputation. An entry dated inside a validated
// period stays, since the entry routine would refuse to write it back.
void LancerCalculComptabilite();
