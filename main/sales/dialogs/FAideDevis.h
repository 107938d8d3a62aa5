#pragma once
// The picker of the quote (or order) a document is made from: every quote, and every order when
// they are offered, newest number first, searched by number, customer and reference.

#include "FListeSelection.h"

class QCheckBox;
class QLineEdit;

class TFrmSelDevis : public TFrmListeSelection {
    Q_OBJECT
public:
    explicit TFrmSelDevis(bool AvecCommandes, QWidget* parent = nullptr);

    QLineEdit* EdRechNum;
    QLineEdit* EdRechRaisoc;
    QLineEdit* EdRechRef;
    QCheckBox* CbxDevis;
    QCheckBox* CbxBdC;

    // Reads the list again from the kinds ticked and the texts typed.
    void Filtrer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A kind box just unticked: the other one is ticked, so that a kind is always listed.
    void KindDecoche(QCheckBox* Autre);
    void Dimensionner();

    bool avecCommandes_;
    QString modele_;
};

// Shows the picker; on confirmation gives the number and kind of the row chosen (empty on an
// empty list) and returns true.
bool SelectDevis(QString& NumDoc, QString& TypeDoc, bool AvecCommandes);
