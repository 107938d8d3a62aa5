#pragma once
// The check before a closing ("Vérification avant clôture"): the invoices, deposits and credit
// notes of the current fiscal year still to validate or to settle, counted each time it shows.

#include <QDialog>

#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class TMdCloture;
class TSQuery;

class TFrmVerifAvantCloture : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVerifAvantCloture(QWidget* parent = nullptr);

    QPushButton* BtnFermer;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TMdCloture* module_;
    // The count of each query of the module, named after it ("NbFactNV" for QrFactNV).
    std::vector<std::pair<TSQuery*, QLabel*>> comptes_;
};

inline TFrmVerifAvantCloture* FrmVerifAvantCloture = nullptr;
