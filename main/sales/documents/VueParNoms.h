#pragma once
// A window as the view the sales data module drives: each control reached by its object name.
// A window overrides what it does otherwise (a control it keeps locked, a page to turn first).

#include "ControlesParNom.h"
#include "UStdCom1Fiche.h"

#include <QString>
#include <QWidget>

template <class Vue> class TVueParNoms : public Vue {
public:
    explicit TVueParNoms(QWidget& Fenetre)
        : fenetre_(Fenetre)
    {
    }

    void Activer(const QString& Controle, bool Actif) override { ActiverParNom(fenetre_, Controle, Actif); }
    void Montrer(const QString& Controle, bool Visible) override { MontrerParNom(fenetre_, Controle, Visible); }
    void Focaliser(const QString& Controle) override { FocusControle(fenetre_.findChild<QWidget*>(Controle)); }
    void Afficher(const QString& Controle, const QString& Texte) override { AfficherParNom(fenetre_, Controle, Texte); }
    void Cocher(const QString& Controle, bool Coche) override { CocherParNom(fenetre_, Controle, Coche); }
    bool EstCoche(const QString& Controle) const override { return EstCocheParNom(fenetre_, Controle); }
    void Maximum(const QString&, double) override { }
    void AnnulerResultat() override { }

private:
    QWidget& fenetre_;
};
