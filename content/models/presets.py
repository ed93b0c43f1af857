"""Templates without any shape, which the framework starts from."""

from modelkit import Model

Model("Preset/EngineEventSystem/EngineEventSystem").component("EventSystem").component("InputModule")
