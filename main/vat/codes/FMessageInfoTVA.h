#pragma once
// The warning of a company in the VAT franchise whose turnover nears the threshold, with the box
// that asks not to show it again.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TEntreprise;

class TFrmMessageInfoTVA : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMessageInfoTVA(QWidget* parent = nullptr);
    ~TFrmMessageInfoTVA() override;

    QLabel* LblMessage;
    QCheckBox* CbxAfficher;
    QPushButton* BtnOK;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BtnOKClick();
};

// Shows the warning modally: true when "Ne plus afficher " was ticked as the user closed it with
// OK (or Enter), false otherwise. The company is not read.
bool AfficherMessageInfoTVA(TEntreprise* Societe);

inline TFrmMessageInfoTVA* FrmMessageInfoTVA = nullptr;
