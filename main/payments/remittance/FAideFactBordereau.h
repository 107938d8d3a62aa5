#pragma once
// The invoice picker "Sélection de la facture" of a slip's line: the validated invoices, not
// cancelled, that at least one receipt names, newest first, searched by number (as typed), customer
// and object (whatever their case), every search text bound as a plain text.

#include <QDialog>

class QLineEdit;
class QPushButton;
class TGrille;
class TNavigation;
class TSQuery;

class TFrmAideFactBordereau : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAideFactBordereau(QWidget* parent = nullptr);
    ~TFrmAideFactBordereau() override;

    QLineEdit* EdNumero;
    QLineEdit* EdClient;
    QLineEdit* EdObjet;
    TGrille* DbgFactures;
    TNavigation* Navigation;
    QPushButton* BtnValider;
    QPushButton* BtnAnnuler;
    TSQuery* const QrFactures;

    void Rechercher();
    // The boxes and columns by the invoice number length of the numbering prefixes.
    void AjusterLargeurs(int Longueur);
    void MajBoutonsNavigation();
    void Valider();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Objet, QEvent* Evenement) override;
};

// True on "Valider" with the chosen row's DF_NUM, CLI_RAISOC and DF_MONTANT_TTC; false otherwise,
// the three left as they were.
bool SelFactureBordereau(QString& Numero, QString& Client, double& Montant);
