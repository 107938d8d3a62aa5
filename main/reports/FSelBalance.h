#pragma once
// The dialogs of the two trial balances: the period (and, for the subsidiary one, the detail by
// customer and supplier), then the balance computed and printed.

#include "FSelRapport.h"

class QCheckBox;
class TMdBalance;
struct TGenreBalance;

class TFrmSelBalance : public TFrmSelRapport {
    Q_OBJECT
public:
    TMdBalance* Module;

protected:
    TFrmSelBalance(const TTextesSelRapport& Textes, const TGenreBalance& Genre, TDateSaisie::TControle ControleFin, QWidget* parent);

    void Executer(const QDate& Debut, const QDate& Fin) override;
    virtual bool Detail() const { return false; }
};

class TFrmSelBalanceGenerale : public TFrmSelBalance {
    Q_OBJECT
public:
    explicit TFrmSelBalanceGenerale(QWidget* parent = nullptr);
};

class TFrmSelBalanceAuxiliaire : public TFrmSelBalance {
    Q_OBJECT
public:
    explicit TFrmSelBalanceAuxiliaire(QWidget* parent = nullptr);

    QCheckBox* CbxDetail;

protected:
    bool Detail() const override;
};

// The dialogs, modal, from the main window.
void AfficherSelBalanceGenerale(QWidget* parent);
void AfficherSelBalanceAuxiliaire(QWidget* parent);
