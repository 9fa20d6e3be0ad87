// The combine tests' fixture (meets data1 to data3 and their rows), built into this executable too.
#include "../combinetest.cpp"
