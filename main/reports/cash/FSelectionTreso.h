#pragma once
// The treasury-book window: a period, "Tous" or one account, monthly sub-totals or not. "Valider"
// builds the book into its treasury module and prints it through the member of the layout family
// that fits the choice; "Graphique" draws the balances of the same selection. The window stays
// open after each, so that the user can print again or draw.

#include "FSelection.h"

#include <memory>

class QCheckBox;
class QComboBox;
class TMdTreso;

class TFrmSelectionTreso : public TFrmSelection {
    Q_OBJECT
public:
    explicit TFrmSelectionTreso(QWidget* parent = nullptr);
    ~TFrmSelectionTreso() override;

    QComboBox* CbPosteTreso;
    QCheckBox* CbssTot;
    QPushButton* BtnFermer;
    TMdTreso& Treso() { return *treso_; }

    // The three checks of the period, in order; false after the error box.
    bool PeriodeSaisie();
    // Opens the chart of the selection.
    void BtnNonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void BtnOuiClick() override;

private:
    std::unique_ptr<TMdTreso> treso_;
};

void AfficherSelectionTreso(QWidget* parent);
