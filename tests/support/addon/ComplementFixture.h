#pragma once
// The add-on on a company's database: the main program's ground (BaseFixture), with the add-on's
// settings naming the main program's database folder, as the installation writes them, and the
// add-on's base data module created and bound to it and its dialogs' slots filled, as its start-up does.

#include "BaseFixture.h"
#include "CreerFiche.h"
#include "MBaseFactDevComplement.h"
#include "ModalDriver.h"

#include <QString>

#include <functional>

#include <memory>

struct ComplementFixture : BaseFixture {
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<Complement::TMdBaseFactDev> complement;

    // Opens the form of that name as the add-on opens it (CreerFicheSelect) and runs Action in it;
    // tells whether the form was still open after Action, then closes it.
    template <class T> bool Ouvrir(const QString& Nom, const std::function<void(T&)>& Action)
    {
        bool ouverte = false;
        OnNextModal(Nom, [&](QWidget* w) {
            Action(*static_cast<T*>(w));
            ouverte = w->isVisible();
            if (ouverte)
                w->close();
        });
        T* fiche = nullptr;
        CreerFicheSelect(fiche);
        ExpectModalStepsDone();
        EXPECT_EQ(fiche, nullptr) << "the form frees itself on closing";
        return ouverte;
    }
};
