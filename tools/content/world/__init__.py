"""World content: level maps, texts, interface pictures, characters and sounds."""
