#pragma once
// The registration of a client with the URSSAF service: its personal-services record (CLI_SAP)
// shown for checking and completion, its birth country and commune chosen in the birth-place
// pickers, the holder and the bank details the service pays the refunds on. "Inscrire" checks the
// fields, writes the record, asks a token and registers the client; the screen closes on success.

#include "CadreComplement.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TFrmInscrireClient : public TCadreComplement {
    Q_OBJECT
public:
    TFrmInscrireClient(QWidget* parent, const QString& CodeClient, const QString& NomClient);
    ~TFrmInscrireClient() override;

    const QString CodeClient;
    QAction* const ActInscrire;

    QComboBox* EdCivilite;
    QLineEdit *EdNomNaissance, *EdNomUsage, *EdPrenoms, *EdDateNaissance;
    QLineEdit *EdPaysNaissance, *EdCommuneNaissance;
    QPushButton *BtnPaysNaissance, *BtnCommuneNaissance;
    // A commune of birth searched at INSEE by its name on the birth date, one since merged or
    // renamed included.
    QLineEdit* EdRechercheInsee;
    QPushButton* BtnRechercherInsee;
    QLineEdit *EdTelephone, *EdMail;
    QLineEdit *EdNumeroVoie, *EdLettreVoie, *EdTypeVoie, *EdLibelleVoie, *EdComplement, *EdLieuDit;
    QLineEdit *EdCodePostal, *EdCommune, *EdCodeCommune;
    QLineEdit *EdTitulaire, *EdIban, *EdBic;

    // The identifier the service gave, once registered.
    const QString& IdentifiantUrssaf() const { return identifiant_; }

private:
    void Lire();
    void ChoisirPays();
    void ChoisirCommune();
    void RechercherInsee();
    void ActiverCommune();
    // The first check that fails, told with the focus on its field; true when all pass.
    bool SaisieValide();
    void Enregistrer();
    void ActInscrireExecute();

    QString codePays_, codeCommuneNaissance_, departementNaissance_;
    QString identifiant_;
};

inline TFrmInscrireClient* FrmInscrireClient = nullptr;
