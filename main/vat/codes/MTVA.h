#pragma once
// The VAT codes (table TVA) as the list "Paramétrer les taux de TVA" and its modification window
// edit them: label, description, applicability, default and active flags; the program never
// creates a code nor changes a rate. Saving the default code takes the flag from the former
// default row and writes the company's default, all in one transaction.

#include "DonneesReference.h"

// The codes the list shows.
enum class TStatutTVA { Tous, Actifs, Inactifs };

class TMdTVA : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdTVA(QObject* owner = nullptr);
    ~TMdTVA() override;

    TSQuery& QrTVA = Requete;
    TSUpdateSQL& UpdTVA = Maj;
    TSDataSource& DsTVA = Source;
    // Usage of a code before its deletion.
    TSQuery QrRechTVAArt;
    TSQuery QrRechTVALigneDF;
    TSQuery QrRechTVALigneCF;
    // The former default row, whose flag a new default takes.
    TSQuery QrTVAdefaut;
    TSUpdateSQL UpdTVADefaut;
    TSStoredProc SpTVAActif;

    // Reopens the list on the codes of that status, ordered by code.
    void ChargerListe(TStatutTVA Statut);
    // Deletes the current code, refused for a code that may not go or that something uses.
    void Supprimer();
    // Switches the current code active or inactive, then reads the list again.
    void BasculerActif();

private:
    void QrTVABeforePost(TDataSet& DataSet);
    void Appliquer();
    bool Utilise(TSQuery& Recherche);

    QString modele_;
    TStatutTVA statut_ = TStatutTVA::Actifs;
    // The last save took the flag from a former default row.
    bool defautRemis_ = false;
};

inline TMdTVA* MdTVA = nullptr;
