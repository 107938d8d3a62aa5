#pragma once
// The yes/no question of one or two lines. Only the first button answers yes.

#include "BoiteMessage.h"

class TFrmMessageInfoAsk : public TBoiteMessage {
    Q_OBJECT
public:
    // Empty captions give "Oui" and "Non"; the main program always shows those.
    TFrmMessageInfoAsk(
        const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2, Programme programme, QWidget* parent = nullptr);

protected:
    void Dimensionner() override;

private:
    QString ligne1_;
    QString ligne2_;
    HtmlLabel* LblMessage1;
    HtmlLabel* LblMessage2;
};
