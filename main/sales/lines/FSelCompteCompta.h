#pragma once
// The accounting account of the current working line of a document, chosen among the sales
// accounts of its VAT code and kind; the line is left in edit for its caller to post.

#include <QDialog>

class QPushButton;
class TSDBLookupComboBox;
class TSDBText;

class TFrmCompteCompta : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCompteCompta(QWidget* parent = nullptr);

    TSDBText* EdArtCode;
    TSDBText* EdArtLibCourt;
    TSDBLookupComboBox* EdSelCompteCompta;
    QPushButton* BtnEnregistrer;
    QPushButton* BtnAnnuler;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Enregistrer();
};
