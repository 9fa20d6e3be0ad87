#pragma once

// Shared text helpers of the system.

// Tells a network operator that the feature is the main computer's alone.
void NotAllowed();
