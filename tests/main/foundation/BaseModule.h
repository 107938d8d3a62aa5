#pragma once
// A fresh HOME with the template database at its default place, and the base data module on it
// as MdBaseFactDev; the messages it shows are scripted.

#include "Globales.h"
#include "MBaseFactDev.h"
#include "ScriptedMessages.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <memory>

struct BaseModule : ::testing::Test {
    TestHome home;
    ScriptedMessages messages;
    std::unique_ptr<TMdBaseFactDev> module;

    void SetUp() override
    {
        home.installDatabase();
        WErreur = false;
        module = std::make_unique<TMdBaseFactDev>();
        ASSERT_TRUE(module->DataModuleCreate());
        MdBaseFactDev = module.get();
    }
    void TearDown() override { MdBaseFactDev = nullptr; }
};
