#pragma once
// The question asked before a new deposit of a company liable to VAT: is it for goods or for
// services? Nothing is chosen at first, and "Valider" refuses until one is.

#include <QButtonGroup>
#include <QDialog>

class HtmlLabel;
class QGroupBox;
class QPushButton;

class TFrmAideTypeAcptTVA : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAideTypeAcptTVA(QWidget* parent = nullptr);

    HtmlLabel* LblEntete;
    QGroupBox* RgSelTypeAcpt;
    QPushButton* BtnEnregistrer;
    QPushButton* BtnAnnuler;

    // 0 "Vente de marchandises", 1 "Prestation de services", -1 before a choice.
    int Choix() const { return items_.checkedId(); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BtnEnregistrerClick();

    QButtonGroup items_;
};
