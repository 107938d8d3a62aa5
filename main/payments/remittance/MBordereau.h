#pragma once
// The cheque remittance slips (table BORDEREAU): twenty cheque lines in numbered columns, the
// receiving treasury account joined from BANQUE, the number of cheques and the total computed on
// every read and change. A slip writes nothing but its own row.

#include "ClientDataSet.h"
#include "DonneesReference.h"

class TMdBordereau : public TDonneesReference {
    Q_OBJECT
public:
    static constexpr int NombreLignes = 20;

    explicit TMdBordereau(QObject* owner = nullptr);
    ~TMdBordereau() override;

    // Highest number first.
    TSQuery& TblBordereau = Requete;
    TSUpdateSQL& UpdBordereau = Maj;
    TSDataSource& DsBordereau = Source;
    TSQuery QrBanque;
    TSDataSource DsBanque;
    TSQuery QrBanque2;
    TSQuery QrListeBanque;
    TSDataSource DsListeBanque;
    TSStoredProc SpNumBordereau;
    // The one record a print reads, built afresh by PreparerImpression.
    TClientDataSet CdsBordereau;

    void OuvrirListes();
    // Stores the slip being entered, in its own transaction; the list stays on its number.
    void Enregistrer();
    // The invoice chosen for line Ligne (1 to 20): its number, its customer's name cut to the
    // column and its total including VAT, the bank left as it was.
    void PrendreFacture(int Ligne, const QString& Numero, const QString& Client, double Montant);
    void PreparerImpression();

private:
    void TblBordereauNewRecord(TDataSet& DataSet);
    void TblBordereauBeforePost(TDataSet& DataSet);
    void CalculRemise(TDataSet& DataSet);
    // The joined account columns follow the chosen account at once.
    void EdRbaCodeChange(TField& Champ);
};

inline TMdBordereau* MdBordereau = nullptr;
