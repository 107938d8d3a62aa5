#pragma once
// The supplier data module: the supplier row and its address, phones and contacts, cached
// together and written in one transaction when the supplier row is posted or deleted; the
// lookups of the card and the checks of its entry.

#include "QrSigma.h"
#include "VclDeriv.h"
#include "VueFournisseur.h"

#include <QObject>
#include <QString>

#include <vector>

class TConditionsRecherche;

// The supplier query with "%1" for the list's conditions ahead of its ordering; the conditions
// name the tables F (FOURNISSEUR), C (CIVILITES) and A (FOU_ADR).
extern const QString ModeleSQLFournisseur;

class TMdFournisseur : public QObject {
    Q_OBJECT
public:
    explicit TMdFournisseur(QObject* owner = nullptr);
    ~TMdFournisseur() override;

    // The supplier record, cached and applied together.
    TSQuery TblFournisseur, TblFouAdr, TblFouTel, TblContactFou;
    TSUpdateSQL UpdFournisseur, UpdFouAdr, UpdFouTel, UpdContactFou;
    TSDataSource DsFournisseur, DsFouAdr, DsFouTel, DsContactFou;
    // Lookups of the card.
    TSQuery QrRechCP, QrListeVille, QrCodePostaux, QrPays, QrCatJur, QrTypePaiement;
    TSDataSource DsListeVille, DsCodePostaux, DsPays, DsCatJur, DsTypePaiement;
    // The expenses of a supplier (FOU_CODE), field COUNT.
    TSQuery QrRechFou;
    TSStoredProc SpNumFour, SpSuppFournisseur;

    TVueFicheFournisseur* Vue = nullptr;
    TVueSaisieClient* VueSaisie = nullptr;
    TVueListeFournisseurs* VueListe = nullptr;

    // The next supplier number, drawn from the database (never given twice).
    int NumeroFournisseur();

    // Reopens the supplier list with the conditions (none: every supplier with an address).
    void OuvrirFournisseurs(const TConditionsRecherche& Conditions);
    // Opens the lookups, the address, phones and contacts of the current supplier; a supplier
    // being created gets its address and phone rows, an existing one's go into edit.
    void OuvrirFicheFournisseur();
    // The checks of the card before its save; aborts silently after its message.
    void ControleSaisie();
    // The save of the card: checks, posts of the address and phones, the supplier row (whose post
    // writes everything), the supplier read again. A refusal ends it silently after its message, a
    // failed write throws; either way the entered data stay in the datasets.
    void EnregistrerFournisseur();
    // Reverts every pending change of the supplier record.
    void AnnulerFournisseur();
    // Ticks or unticks "Adresse inconnue": ticking empties the address, country included.
    void AdresseInconnue(bool Inconnue);

private:
    void DefinirFournisseur();
    void DefinirSatellites();
    void DefinirListes();
    std::vector<TDataSet*> DataSetsFournisseur();
    void NouveauFournisseur(TDataSet& DataSet);
    void ControlerContact(TDataSet& DataSet);
    void ControlerSuppression(TDataSet& DataSet);
    void Appliquer();
    void SupprimerLignes(TSQuery& Requete, const QString& Code);
};

inline TMdFournisseur* MdFournisseur = nullptr;
