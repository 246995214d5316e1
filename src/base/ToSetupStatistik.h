// Statistics settings: a record without fields, kept so callers have one to pass.
#pragma once

class ToSetupStatistik
{
};
