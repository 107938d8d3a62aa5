#pragma once
// The ACRE reduced rates by year, "Taux de cotisations (ACRE) liés à votre activité déclarée", in
// one design for both schemes: the list with the periods of the company and the entry form of one
// year. The main window opens the scheme of the company's activity start.

#include "FListeAnnuelle.h"
#include "FSaisieAnnuelle.h"
#include "MAccre.h"

#include <vector>

class QLabel;

class TFrmListeAccre : public TFrmListeAnnuelle {
    Q_OBJECT
public:
    TFrmListeAccre(const TSchemaAccre& Schema, QWidget* parent);

    QPushButton* BtnValDefaut;
    // "Du ... au ..." under the heading of each period.
    std::vector<QLabel*> LblPeriodes;

protected:
    void Ouvrir() override;
    void OuvrirSaisie() override;
    void Supprimer() override;
    bool SuppressionPossible() const override;

private:
    void AfficherPeriodes();
    TMdAccre* Md() const;
};

// Activity started before 01/04/2020: three periods.
class TFrmAccre : public TFrmListeAccre {
    Q_OBJECT
public:
    explicit TFrmAccre(QWidget* parent = nullptr)
        : TFrmListeAccre(SchemaAccre, parent)
    {
    }
};

// From 01/04/2020: one period.
class TFrmACCRE_2020 : public TFrmListeAccre {
    Q_OBJECT
public:
    explicit TFrmACCRE_2020(QWidget* parent = nullptr)
        : TFrmListeAccre(SchemaAccre2020, parent)
    {
    }
};

class TFrmSaisieAccre : public TFrmSaisieAnnuelle {
    Q_OBJECT
public:
    TFrmSaisieAccre(TMdAccre* Module, QWidget* parent);

    // Only in the form of the three-period scheme.
    QPushButton* BtnValDefaut = nullptr;

private:
    TMdAccre* md_;
};

inline TFrmAccre* FrmAccre = nullptr;
inline TFrmACCRE_2020* FrmACCRE_2020 = nullptr;

// The list of the company's scheme, by its activity start date.
void OuvrirAccre();
