#pragma once
// The confirmation before a closing ("Confirmation avant clôture"): seven boxes the user ticks
// once the year-end work is done, the check of the invoicing and the entries of each kind of
// year-end work at hand.

#include <QDialog>

class HtmlLabel;
class QCheckBox;
class QPushButton;

class TFrmMessageConfCloture : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMessageConfCloture(QWidget* parent = nullptr);

    HtmlLabel* LblTitre;
    QCheckBox* CbxVerifier;
    QCheckBox* CbxSaisieInventaire;
    QCheckBox* CbxSaisieAmort;
    QCheckBox* CbxSaisieFNP;
    QCheckBox* CbxSaisieFNE;
    QCheckBox* CbxSaisieCCA;
    QCheckBox* CbxSaisiePCA;
    QPushButton* BtnVerifier;
    QPushButton* BtnOui;
    QPushButton* BtnNon;
    QPushButton* BtnAide;

private:
    void BtnOuiClick();
    QList<QCheckBox*> cases_;
};

// The confirmation shown modally; true when it ended with "Oui".
bool ConfirmerCloture(QWidget* Proprietaire);

// The help of the closing, beside the program.
inline const QString AideCloture = QStringLiteral("Cloture exercice.pdf");
