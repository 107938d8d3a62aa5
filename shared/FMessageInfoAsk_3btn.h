#pragma once
// The question with three buttons; the third is always "Abandonner". Both programs show the
// add-on's box.

#include "BoiteMessage.h"

class TFrmMessageInfoAsk_3btn : public TBoiteMessage {
    Q_OBJECT
public:
    TFrmMessageInfoAsk_3btn(const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2, QWidget* parent = nullptr);

    // 0 first button, 1 second, 2 "Abandonner" or any other way of closing.
    int Reponse() const { return reponse_; }

protected:
    void Dimensionner() override;

private:
    void Repondre(int reponse);

    QString ligne1_;
    QString ligne2_;
    HtmlLabel* LblMessage1;
    HtmlLabel* LblMessage2;
    int reponse_ = 2;
};
