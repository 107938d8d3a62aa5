#pragma once
// The print-choice dialog of every print button: straight to the printer or through the preview,
// on which printer, in black and white or not, and for sales documents whether the document also
// goes by mail and prints as a duplicate. It prints nothing itself: the caller acts on the answers.
//
// Each function answers true when the user confirmed with "Valider"; on false the out-parameters
// keep their values. Mode is 0 for direct printing, 1 for the preview. Opening the dialog puts the
// program's current printer back on the system's default printer; a printer chosen in it stays
// current after it closes.

#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;

class TFrmImpAper : public QDialog {
    Q_OBJECT
public:
    explicit TFrmImpAper(QWidget* parent = nullptr);

    QButtonGroup* RgChoixImpression;
    QCheckBox* CbxEnvoiMail;
    QCheckBox* CbxDuplicata;
    QCheckBox* CbxNoirEtBlanc;
    QLabel* LblImpDefaut;
    QPushButton* BtnChoixImprimante;
    QPushButton* BtnValider;
    QPushButton* BtnAnnuler;

    void BtnChoixImprimanteClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AfficherImprimante(const QString& Nom);

    QString imprimante_;
};

bool ChoixImpression(int& Mode, bool& NoirEtBlanc);
bool ChoixImpressionMail(int& Mode, bool& EnvoiParMail, bool& NoirEtBlanc);
bool ChoixImpressionDuplicata(int& Mode, bool& EnvoiParMail, bool& Duplicata, bool& NoirEtBlanc);
