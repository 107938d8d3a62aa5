#pragma once
// Switches the validators of some fields off for the life of the object, so
// that a routine that writes several linked figures does not set their own
// recomputations going; they come back even when the routine fails.

#include "DataSet.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class TValidateursCoupes {
public:
    TValidateursCoupes(TDataSet& DataSet, std::initializer_list<const char*> Champs)
    {
        for (const char* nom : Champs) {
            TField& champ = DataSet.FieldByName(QString::fromLatin1(nom));
            coupes_.emplace_back(&champ, std::exchange(champ.OnValidate, nullptr));
        }
    }
    ~TValidateursCoupes()
    {
        for (auto& [champ, validateur] : coupes_)
            champ->OnValidate = std::move(validateur);
    }
    TValidateursCoupes(const TValidateursCoupes&) = delete;
    TValidateursCoupes& operator=(const TValidateursCoupes&) = delete;

private:
    std::vector<std::pair<TField*, std::function<void(TField&)>>> coupes_;
};
