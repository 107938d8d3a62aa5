#pragma once
// The progress window of the attestation download: it fetches the maker's individual attestation
// into the data folder as soon as it shows, and closes itself with OK once the whole PDF is saved,
// with Cancel when the download failed or was stopped.

#include "FenetreTelechargement.h"

class TFrmAttenteTeleAttestation : public TFenetreTelechargement {
    Q_OBJECT
public:
    explicit TFrmAttenteTeleAttestation(QWidget* parent = nullptr);

protected:
    void Preparer() override;
    void clDownLoader1Termine(TTelechargeur::TStatut Statut) override;
};

// Where the attestation lands: "Brenvo_Attestation_individuelle_2021.pdf" in the data folder.
QString CheminAttestation();

// Downloads the attestation behind the progress window, then shows its final text in the
// information box (none after a stop, which said it already). True, and Resultat true, when the
// whole PDF was saved.
bool TelechargerAttestationIndividuelle(bool& Resultat);
