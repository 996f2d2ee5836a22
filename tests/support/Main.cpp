/*
 * Starts the imaging units before the tests and stops them afterwards.
 */
#include "imaging/Imaging.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    folvanex::InitializeImaging();
    const int status = RUN_ALL_TESTS();
    folvanex::FinalizeImaging();
    return status;
}
